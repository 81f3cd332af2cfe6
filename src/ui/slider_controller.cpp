/*
 * Fills a slider while it is held and empties it on release. The press and release listeners only
 * set touch; OnFixedTick does the moving.
 */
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
    // Snaps to full within the last unit: with maxValue 100 and speed 1, 98.5 becomes 99.5 and is
    // set to 100.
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

Slider& AddHoldSlider(Node& parent, const std::string& sliderName, float speed,
                      std::function<void(Slider&)> action) {
    auto& slider = parent.Add<Slider>(sliderName);
    slider.maxValue = 100;
    auto& hold = slider.Add<SliderController>();
    hold.slider = slider;
    hold.speed = speed;
    Ref<Slider> bar(slider);
    // The new value is ignored; action gets the slider itself and is called on every change, not
    // just at full.
    slider.onValueChanged.push_back([bar, act = std::move(action)](float) {
        if (bar) act(*bar);
    });
    return slider;
}
