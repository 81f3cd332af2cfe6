#pragma once

#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/widgets/slider.h"

// Hold-to-act: while the slider is held its value grows by speed every fixed tick; released,
// it empties. The slider's actions hear only real changes, so a full slider acts once.
//
// The actions act above maximum − 1. A step that would stop between that and the maximum
// goes on to the maximum, so whatever the speed the hold crosses the threshold in one change
// and the action acts once, not at 99.4 and again at 100.
class SliderController : public Node {
    ASHEN_NODE(SliderController, "hold")
public:
    Ref<Slider> slider;
    bool touch = false;
    float speed = 1;

    SliderController() : Node("Hold") {}
    // Binds the slider's press and release to ChangeTouch.
    void OnCreate() override;
    void OnFixedTick() override;
    void ChangeTouch(bool b);

    // The controller that drives slider (its child), or null.
    static SliderController* Of(const Slider& slider);
};

// A hold-to-act slider named sliderName under parent, 0 to 100, growing by speed a tick while
// held; action hears each change of its value (and may empty the slider, as exploring does).
Slider& AddHoldSlider(Node& parent, const std::string& sliderName, float speed,
                      std::function<void(Slider&)> action);
