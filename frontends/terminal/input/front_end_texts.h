#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/popup_canvas.h"
#include "frontends/terminal/draw/view_state.h"

// The terminal's own words: the key hints, the key list and the quit prompt. They follow
// the game's language once it is chosen; before that they say both.

enum class Hint {
    Move,     // buttons and the like
    Hold,     // a bar, on a terminal that reports key releases
    Latch,    // a bar, on one that does not, or with "Tap to act" on
    Holding,  // a bar held by a latched key
    Acted,    // a bar whose action has just emptied it and let go
    Turn,     // a dial, set with the arrows
    Type,     // a text field
    QuitPrompt,
};

// The bottom line; `popupOpen` says what Esc does.
std::vector<KeyHint> KeyHints(Hint hint, bool popupOpen, Wording wording);

// What the screen in front of the player holds, so the key list names only keys that work.
struct KeyListContext {
    bool bars = false;         // hold-to-act bars
    bool dials = false;        // bars the player sets, like the radio's dial
    bool keyReleases = false;  // the terminal reports key releases
    bool tapToAct = false;     // the game's "Tap to act": a press starts a bar, another stops it
    bool textFields = false;
    bool letterKeys = false;  // buttons that a typed letter presses
    bool popupOpen = false;
};

// The "keys" popup (? or F1): Title, Text and a Close button.
std::unique_ptr<PopupCanvas> MakeKeyList(Wording wording, const KeyListContext& context,
                                         std::function<void()> close);

// What quitting keeps, by the store: everything, or nothing of this run.
std::string QuitPromptText(Wording wording);

// The "quit?" popup: Title, Text and a row of the buttons Quit and Close (stay).
std::unique_ptr<PopupCanvas> MakeQuitPrompt(Wording wording, std::function<void()> quit,
                                            std::function<void()> stay);
