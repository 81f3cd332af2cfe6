#pragma once

#include <string>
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

    std::vector<TextSpan> Spans() const { return ParseMarkup(text); }
    std::string PlainText() const { return StripMarkup(text); }
};
