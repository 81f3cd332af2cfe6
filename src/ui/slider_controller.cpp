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
    if (!touch) {
        slider->SetValue(0);
        return;
    }
    float next = slider->Value() + speed;
    if (next > slider->maxValue - 1) next = slider->maxValue;
    slider->SetValue(next);
}

void SliderController::ChangeTouch(bool b) {
    touch = b;
}

SliderController* SliderController::Of(const Slider& slider) {
    for (const auto& child : slider.Children()) {
        if (auto* controller = dynamic_cast<SliderController*>(child.get())) return controller;
    }
    return nullptr;
}
