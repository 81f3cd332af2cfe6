#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/clock.h"
#include "engine/engine.h"

// Plays the engine's active scene from JSON lines on `in`, one answer line per command on
// `out`, on the virtual clock (docs/automation.md). Returns the exit code: 0 on quit or at
// the end of the input.
int RunHeadless(Engine& engine, VirtualClock& clock, std::istream& in, std::ostream& out);

namespace headless {
struct Session;
// The answer line (without its newline) to one command line, as every front end that takes
// commands reads them (stdin's lines, the web page's window.ashenCommand): none for a blank
// line or once the session has quit; a trailing CR is dropped, and a NUL anywhere or a line
// past 1 MiB is refused. A `quit` only marks the session.
std::optional<std::string> AnswerLine(Session& session, std::string_view line);
}  // namespace headless
