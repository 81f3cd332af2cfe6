#pragma once

#include "engine/node.h"

// A popup's own drawing surface, drawn above the screen in sorting order.
class PopupCanvas : public Node {
    ASHEN_NODE(PopupCanvas, "popup")
public:
    int sortingOrder = 0;
    Ref<Node> camera;

    PopupCanvas() = default;
    explicit PopupCanvas(std::string nodeName) : Node(std::move(nodeName)) {}
};
