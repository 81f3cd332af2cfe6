#pragma once

#include <vector>

#include "engine/clock.h"
#include "frontends/terminal/input/input_event.h"
#include "frontends/terminal/input/key_decoder.h"

// What woke the loop.
struct Wakeup {
    std::vector<InputEvent> events;
    bool resized = false;
    bool suspend = false;  // a stop signal came from outside
    int exitCode = -1;     // set when a signal or a lost terminal ends the game
};

// Sleeps until a key, a mouse report, a signal or the timeout, and says what came.
class TerminalInput {
public:
    explicit TerminalInput(Clock& clock) : clock_(clock) {}
    Wakeup Wait(double seconds);

private:
    Clock& clock_;
    KeyDecoder decoder_;
    int64_t bytesAt_ = 0;  // when the last bytes came, to tell a lone Escape
};
