#pragma once

#include "engine/clock.h"
#include "engine/engine.h"

struct TerminalOptions {
    bool mouse = true;
};

// Runs the game in the terminal until the player quits; returns the process exit code.
int RunTerminal(Engine& engine, SteadyClock& clock, const TerminalOptions& options);
