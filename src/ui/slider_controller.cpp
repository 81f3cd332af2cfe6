#include "ui/slider_controller.h"

void SliderController::OnCreate() {
    if (!slider) return;
    Ref<SliderController> self(this);
    slider->onPress.push_back([self] {
        if (self) self->ChangeTouch(true);
    });
    slider->onRelease.push_back([self] {
        if (self) self->ChangeTouch(false);
    });
}

void SliderController::OnFixedTick() {
    if (!slider) return;
    slider->SetValue(touch ? slider->Value() + speed : 0);
}

void SliderController::ChangeTouch(bool b) {
    touch = b;
}
