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

Slider& AddHoldSlider(Node& parent, const std::string& sliderName, float speed,
                      std::function<void(const Slider&)> action) {
    auto& slider = parent.Add<Slider>(sliderName);
    slider.maxValue = 100;
    auto& hold = slider.Add<SliderController>();
    hold.slider = slider;
    hold.speed = speed;
    Ref<Slider> bar(slider);
    slider.onValueChanged.push_back([bar, act = std::move(action)](float) {
        if (bar) act(*bar);
    });
    return slider;
}
