/*
 * Shrinks the parent button while it is pressed and restores its size on release, using the scale
 * recorded at start.
 */
#include "ui/button_controller.h"

#include "engine/widgets/button.h"

namespace {
constexpr float kPressedScale = 0.9f;
}

void ButtonController::OnStart() {
    auto* button = dynamic_cast<Button*>(Parent());
    if (!button) return;
    standartScaleX = button->scaleX;
    standartScaleY = button->scaleY;
    // The handlers stay in the button's lists, so each checks that this node still exists.
    Ref<ButtonController> self(this);
    button->onPress.push_back([self] {
        if (self) self->ButtonDown();
    });
    button->onRelease.push_back([self] {
        if (self) self->ButtonUp();
    });
}

void ButtonController::ButtonDown() {
    if (Node* button = Parent()) {
        // Scaling from the recorded size keeps repeated presses at 0.9 instead of 0.81.
        button->scaleX = standartScaleX * kPressedScale;
        button->scaleY = standartScaleY * kPressedScale;
    }
}

void ButtonController::ButtonUp() {
    if (Node* button = Parent()) {
        button->scaleX = standartScaleX;
        button->scaleY = standartScaleY;
    }
}
