#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "frontends/headless/command.h"
#include "frontends/headless/session.h"

namespace headless {

// Runs a checked command; throws CommandError, having changed nothing, to refuse it.
// Returns the answer's members besides "ok".
using Handler = nlohmann::json (*)(Session&, const Command&);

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
nlohmann::json Tick(Session& session, const Command& command);
nlohmann::json Frames(Session& session, const Command& command);
nlohmann::json Seconds(Session& session, const Command& command);

// A player's gestures.
nlohmann::json Press(Session& session, const Command& command);
nlohmann::json Release(Session& session, const Command& command);
nlohmann::json Click(Session& session, const Command& command);
nlohmann::json Hold(Session& session, const Command& command);
nlohmann::json Set(Session& session, const Command& command);
nlohmann::json Type(Session& session, const Command& command);
nlohmann::json Close(Session& session, const Command& command);

// Reading the game.
nlohmann::json Screen(Session& session, const Command& command);
nlohmann::json Popups(Session& session, const Command& command);
nlohmann::json Hero(Session& session, const Command& command);
nlohmann::json StoreDump(Session& session, const Command& command);
nlohmann::json Sounds(Session& session, const Command& command);

}  // namespace headless
