#pragma once

#include <istream>
#include <ostream>

#include "engine/clock.h"
#include "engine/engine.h"

// Plays the engine's active scene from JSON lines on `in`, one answer line per command on
// `out`, on the virtual clock (docs/automation.md). Returns the exit code: 0 on quit or at
// the end of the input.
int RunHeadless(Engine& engine, VirtualClock& clock, std::istream& in, std::ostream& out);
