#pragma once

#include "engine/node.h"

// Plays a looping motion (a swaying bar) at `speed` times normal; `position` runs in 0..1.
class AnimatedValue : public Node {
    ASHEN_NODE(AnimatedValue, "animation")
public:
    float speed = 1;
    float period = 1;  // seconds for one loop at speed 1
    double position = 0;

    AnimatedValue() = default;
    explicit AnimatedValue(std::string nodeName) : Node(std::move(nodeName)) {}
    void OnFrame() override;
};
