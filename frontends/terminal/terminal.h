#pragma once

#include "engine/clock.h"
#include "engine/engine.h"

struct TerminalOptions {
    bool mouse = true;
};

// Runs one frame, then as many more as it takes (a few at most) for what came into view to
// run its start steps, where labels take the language: what is drawn next has run them.
void RunFrameToDraw(Engine& engine);

// Runs the game in the terminal until the player quits; returns the process exit code.
int RunTerminal(Engine& engine, SteadyClock& clock, const TerminalOptions& options);
