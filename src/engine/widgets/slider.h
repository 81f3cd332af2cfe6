#pragma once

#include <functional>
#include <vector>

#include "engine/node.h"

// A value kept within min..max. Its actions hear only real changes.
class Slider : public Node {
    ASHEN_NODE(Slider, "slider")
public:
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    bool mainAction = false;  // as Button::mainAction
    // Handlers run in the order they were added. They are not copied with the widget:
    // a copy wires its own in its creation step.
    std::vector<std::function<void(float)>> onValueChanged;
    std::vector<std::function<void()>> onPress;
    std::vector<std::function<void()>> onRelease;

    Slider() = default;
    explicit Slider(std::string nodeName) : Node(std::move(nodeName)) {}
    Slider(const Slider& other);

    // Within the present range even when min or max moved after the value was set.
    float Value() const;
    void SetValue(float value);
    // A state it already has costs a comparison and marks nothing changed.
    void SetInteractable(bool shown);
    // Pointer gestures from a front end. A press is ignored while not interactable or hidden;
    // a release always comes through, so a hold never sticks.
    void Press();
    void Release();

private:
    float value_ = 0;
};
