#pragma once

#include "engine/node.h"

class AnimatedValue;
class Slider;

// Sways a bar with a looping animation: across its range and back once per loop. An
// animation at speed 0 leaves the bar where it stands.
class SwayingBar : public Node {
    ASHEN_NODE(SwayingBar, "swaying-bar")
public:
    Ref<Slider> bar;
    Ref<AnimatedValue> motion;

    SwayingBar() : Node("Swaying") {}
    void OnFrame() override;
};
