#pragma once

#include <functional>
#include <string>
#include <string_view>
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
    // Which characters (one UTF-8 character each) the field takes; null takes any.
    bool (*accepts)(std::string_view character) = nullptr;
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    InputField() = default;
    explicit InputField(std::string nodeName) : Node(std::move(nodeName)) {}
    InputField(const InputField& other);

    // What the field would keep of value: the accepted characters, up to the limit.
    std::string Accepted(std::string_view value) const;
    // Replaces the text with what it accepts of value and notifies a change.
    void SetText(const std::string& value);
    void EndEdit();
};
