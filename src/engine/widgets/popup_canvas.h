#pragma once

#include <vector>

#include "engine/node.h"

class Button;

// A popup's own drawing surface, drawn above the screen in sorting order. Every canvas in
// being is on one list, so finding the shown ones never walks a screen's tree.
class PopupCanvas : public Node {
    ASHEN_NODE(PopupCanvas, "popup")
public:
    int sortingOrder = 0;
    Ref<Node> camera;

    PopupCanvas();
    explicit PopupCanvas(std::string nodeName);
    PopupCanvas(const PopupCanvas& other);
    ~PopupCanvas() override;
};

// The popups shown under `root`: live canvases whose whole line of parents is active, in
// drawing order, the topmost last (higher sorting order; of equal orders the later in the
// tree).
std::vector<PopupCanvas*> ShownPopups(const Node& root);

// A popup's close control: its shown button named "Close"; null when it has none.
Button* CloseButton(const PopupCanvas& popup);
