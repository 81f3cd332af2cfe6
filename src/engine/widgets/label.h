#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/widgets/color.h"
#include "engine/widgets/markup.h"

// Text with colour mark-up.
class Label : public Node {
    ASHEN_NODE(Label, "label")
public:
    std::string text;
    Color color;

    Label() = default;
    Label(std::string nodeName, std::string shown)
        : Node(std::move(nodeName)), text(std::move(shown)) {}

    // Shows `shown`. The text it already shows costs a comparison and marks nothing changed.
    void SetText(std::string_view shown);
    void SetColor(const Color& shown);

    std::vector<TextSpan> Spans() const { return ParseMarkup(text); }
    std::string PlainText() const { return StripMarkup(text); }
};
