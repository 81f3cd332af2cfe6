#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

// A pressable widget; its shown text is that of the labels inside it.
class Button : public Node {
    ASHEN_NODE(Button, "button")
public:
    bool interactable = true;
    // Typed characters that press it from a keyboard, such as {"M", "m", "Ь", "ь"}; a front
    // end with a keyboard shows the first. Only a shown button of the topmost layer hears them.
    std::vector<std::string> keys;
    // The main thing to do where it stands: a front end puts the focus here when its screen
    // or panel comes into view, never on a switch beside it.
    bool mainAction = false;
    // A tab's panel: chosen by its key, the focus goes to the panel's main action (or its
    // first control).
    Ref<Node> opens;
    // Handlers are added at run time and run in order; a copy does not take them.
    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void()>> onPress;
    std::vector<std::function<void()>> onRelease;

    Button() = default;
    explicit Button(std::string nodeName) : Node(std::move(nodeName)) {}
    Button(const Button& other);

    void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
    // A front end dims a button that cannot be pressed; a state it already has costs nothing.
    void SetInteractable(bool shown);
    // Pointer gestures from a front end; a click is a press and a release over the button.
    // Press and click need the button interactable and shown; a release always comes through.
    void Press();
    void Release();
    void Click();
};
