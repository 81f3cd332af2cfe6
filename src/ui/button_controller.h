#pragma once

#include "engine/node.h"

// Sits on a button (as its child): the button shrinks a little while pressed.
class ButtonController : public Node {
    ASHEN_NODE(ButtonController, "press-scale")
public:
    ButtonController() : Node("PressScale") {}
    // Records the button's scale and binds its press and release.
    void OnStart() override;
    void ButtonDown();
    void ButtonUp();

private:
    float standartScaleX = 1;
    float standartScaleY = 1;
};
