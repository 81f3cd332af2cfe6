/*
 * Supplies microseconds, either since a clock's creation or as stepped by hand.
 */
#include "engine/clock.h"

#include <cmath>

int64_t SteadyClock::NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

void VirtualClock::Advance(double seconds) {
    // Rounds to the nearest microsecond: a step of 1/60 second adds 16667.
    now += std::llround(seconds * 1e6);
}
