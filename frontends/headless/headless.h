#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "engine/clock.h"
#include "engine/engine.h"

// Plays the engine's active scene from JSON lines on `in`, one answer line per command on
// `out`, on the virtual clock (docs/automation.md). Returns the exit code: 0 on quit or at
// the end of the input.
int RunHeadless(Engine& engine, VirtualClock& clock, std::istream& in, std::ostream& out);

namespace headless {
struct Session;
// The answer line (without its newline) to one command line; a `quit` only marks the
// session. For front ends that take commands one by one, such as the web page's.
std::string AnswerLine(Session& session, const std::string& line);
}  // namespace headless
