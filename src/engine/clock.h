#pragma once

#include <chrono>
#include <cstdint>

// Where the frame loop gets its time: the monotonic clock for play, a virtual one that
// tests and automation step by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t NowMicros() = 0;
    // Real time jumps after a stall (a suspended machine); the frame loop then drops most of
    // the missed ticks instead of running them all at once. Virtual time never stalls.
    virtual bool CanStall() const { return true; }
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
    bool CanStall() const override { return false; }
    void Advance(double seconds);
};
