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
    // What the text shows by its look alone, in words (an item's quality beside its colour),
    // for a front end to write beside it and give to a screen reader; empty for nothing.
    std::string description;

    Label() = default;
    Label(std::string nodeName, std::string shown)
        : Node(std::move(nodeName)), text(std::move(shown)) {}

    // Shows `shown`. The text it already shows costs a comparison and marks nothing changed.
    void SetText(std::string_view shown);
    void SetColor(const Color& shown);
    void SetDescription(std::string_view shown);

    std::vector<TextSpan> Spans() const { return ParseMarkup(text); }
    std::string PlainText() const { return StripMarkup(text); }
};
