#pragma once

#include "engine/assets/assets.h"
#include "engine/node.h"
#include "engine/widgets/color.h"

// A picture with a tint.
class Image : public Node {
    ASHEN_NODE(Image, "image")
public:
    Picture picture;
    Color color;

    Image() = default;
    explicit Image(std::string nodeName) : Node(std::move(nodeName)) {}

    // Shows `shown`. What it already shows costs a comparison and marks nothing changed.
    void SetPicture(const Picture& shown);
    void SetColor(const Color& shown);
};

// A picture whose texture offset scrolls; drawn at `drawOrder` among its siblings.
class ScrollingBackground : public Node {
    ASHEN_NODE(ScrollingBackground, "background")
public:
    Picture picture;
    float offsetX = 0;
    float offsetY = 0;
    int drawOrder = 0;

    ScrollingBackground() = default;
    explicit ScrollingBackground(std::string nodeName) : Node(std::move(nodeName)) {}
};
