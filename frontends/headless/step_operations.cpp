#include <cmath>

#include "frontends/headless/operations.h"

namespace headless {

namespace {
void StepTicks(Session& session, int64_t ticks) {
    for (int64_t i = 0; i < ticks; ++i)
        session.engine.StepTick(session.clock);
}
}  // namespace

Json Tick(Session& session, const Command& command) {
    StepTicks(session, command.Count("count", kMaxTicks, 1));
    return session.Progress();
}

// Frames on a clock that stands still: input, per-frame work, due continuations,
// destruction and scene changes run, fixed ticks do not.
Json Frames(Session& session, const Command& command) {
    int64_t frames = command.Count("count", kMaxFrames, 1);
    for (int64_t i = 0; i < frames; ++i)
        session.engine.RunFrame();
    return session.Progress();
}

// Rounded to whole fixed ticks, so the clock stays on the tick grid.
Json Seconds(Session& session, const Command& command) {
    double seconds = command.Number("seconds", 0, kMaxSeconds);
    StepTicks(session, std::llround(seconds / Engine::kFixedDelta));
    return session.Progress();
}

}  // namespace headless
