#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/widgets/popup_canvas.h"

// The terminal's own words, in the game's language: the key hints and the quit prompt.

enum class Hint {
    Move,     // buttons and the like
    Hold,     // a bar, on a terminal that reports key releases
    Latch,    // a bar, on one that does not
    Holding,  // a bar held by a latched key
    Type,     // a text field
    QuitPrompt,
};

// The status line; `popupOpen` says what Esc does.
std::string KeyHints(Hint hint, bool popupOpen, bool english);

// What quitting keeps, by the store: everything, or nothing of this run.
std::string QuitPromptText(bool english);

// The "quit?" popup: Title, Text and a row of the buttons Quit and Close (stay).
std::unique_ptr<PopupCanvas> MakeQuitPrompt(bool english, std::function<void()> quit,
                                            std::function<void()> stay);
