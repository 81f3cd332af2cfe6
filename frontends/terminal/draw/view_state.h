#pragma once

#include <string>

#include "engine/node.h"

// What the player's input has made of the screen, beyond the node tree: where the focus
// is, which slider is held, how far each view is scrolled, and the key hints.
struct ViewState {
    Ref<Node> focus;
    Ref<Node> held;
    int screenScroll = 0;
    int popupScroll = 0;  // of the topmost popup
    std::string status;
    bool operator==(const ViewState&) const = default;
};
