#pragma once

#include <chrono>
#include <cstdint>

// Where the frame loop gets its time: the monotonic clock for play, a virtual one that
// tests and automation step by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowMicros() = 0;
};

class SteadyClock : public Clock {
public:
    int64_t NowMicros() override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class VirtualClock : public Clock {
public:
    int64_t now = 0;
    int64_t NowMicros() override { return now; }
    void Advance(double seconds);
};
