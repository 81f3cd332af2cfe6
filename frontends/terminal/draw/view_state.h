#pragma once

#include <string>
#include <vector>

#include "engine/node.h"

// The language of the terminal's own words: the game's once it is chosen, both before.
enum class Wording { Russian, English, Both };

// One key hint of the bottom line. Where they do not all fit, the highest ranks go first.
struct KeyHint {
    std::string text;
    int rank = 0;
    bool operator==(const KeyHint&) const = default;
};

// What the player's input has made of the screen, beyond the node tree: where the focus
// is, which slider is held, how far each view is scrolled, the key hints, and the language
// the terminal's own words speak.
struct ViewState {
    Ref<Node> focus;
    Ref<Node> held;
    int screenScroll = 0;
    int popupScroll = 0;          // of the topmost popup
    std::vector<KeyHint> status;  // in the order shown
    Wording wording = Wording::Both;
    bool operator==(const ViewState&) const = default;
};
