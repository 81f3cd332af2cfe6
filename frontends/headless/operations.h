#pragma once

#include <string_view>
#include <vector>

#include "frontends/headless/command.h"
#include "frontends/headless/json.h"
#include "frontends/headless/session.h"

namespace headless {

// Runs a checked command; throws CommandError, having changed nothing, to refuse it.
// Returns the answer's members besides "ok".
using Handler = Json (*)(Session&, const Command&);

struct Operation {
    const char* name;
    std::vector<std::string_view> arguments;  // every member a command may carry besides "op"
    Handler run;
};

const std::vector<Operation>& Operations();
const Operation* FindOperation(std::string_view name);

// Limits that keep one command from running away.
inline constexpr int64_t kMaxTicks = 100000;  // 2000 seconds of play
inline constexpr int64_t kMaxFrames = 100000;
inline constexpr double kMaxSeconds = 2000;
inline constexpr size_t kMaxTextBytes = 10000;

// Moving the clock.
Json Tick(Session& session, const Command& command);
Json Frames(Session& session, const Command& command);
Json Seconds(Session& session, const Command& command);

// A player's gestures.
Json Press(Session& session, const Command& command);
Json Release(Session& session, const Command& command);
Json Click(Session& session, const Command& command);
Json Hold(Session& session, const Command& command);
Json Set(Session& session, const Command& command);
Json Type(Session& session, const Command& command);
Json Close(Session& session, const Command& command);

// Reading the game.
Json Screen(Session& session, const Command& command);
Json Popups(Session& session, const Command& command);
Json Hero(Session& session, const Command& command);
Json StoreDump(Session& session, const Command& command);
Json Sounds(Session& session, const Command& command);

}  // namespace headless
