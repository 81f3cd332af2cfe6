#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

// A line of text the player types.
class InputField : public Node {
    ASHEN_NODE(InputField, "input")
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // in characters; 0 for none
    bool interactable = true;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    InputField() = default;
    explicit InputField(std::string nodeName) : Node(std::move(nodeName)) {}
    InputField(const InputField& other);

    // Replaces the text (cut to the limit at a character boundary) and notifies a change.
    void SetText(const std::string& value);
    void EndEdit();
};
