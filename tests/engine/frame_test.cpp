/*
 * Runs the engine one frame at a time on a clock the tests move by hand, and checks what happens
 * in a frame, in what order and at what time. Probes, observers and continuations write to the
 * shared Calls() record, and TakeCalls() hands the record over and empties it, so a test clears
 * the setup calls before the part it measures. Fixed ticks come every 0.02 seconds of clock time,
 * continuations run when their due time has passed, and SecondsUntilDue tells how long nothing
 * will be due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/probe.h"
#include "engine/store/memory_store.h"

namespace {

using FrameTest = EngineTest;

// A store that notes each flush in the probe record.
class NotingStore : public MemoryStore {
public:
    // Notes the call instead of running the base class's flush, which gives the frame order test a
    // mark inside each tick.
    void Flush() override { Calls().push_back("store:flush"); }
};

TEST_F(FrameTest, AFrameRunsItsStepsInOrder) {
    Store::SetCurrent(std::make_unique<NotingStore>());
    engine.RegisterScene("Next", [](Scene& next) { next.Add<Probe>("next"); });
    Probe& p = scene().Add<Probe>("p");
    Probe& victim = scene().Add<Probe>("victim");
    // Turns on the "frame" and "late" notes for both probes, which the expected order below
    // includes.
    p.noteFrames = victim.noteFrames = true;
    engine.AddTickObserver([] { Calls().push_back("tick-observer"); });
    engine.AddFrameObserver([] { Calls().push_back("frame-observer"); });
    engine.PostInput([] { Calls().push_back("input"); });
    // Due at once, so it runs in the frame below, after the late step. Both the destruction and
    // the scene change it asks for wait for the end of that frame, and the victim goes before the
    // rest of the old scene.
    engine.After(0, nullptr, [&] {
        Calls().push_back("continuation");
        Destroy(&victim);
        EXPECT_TRUE(engine.LoadScene("Next"));
    });
    engine.EveryFrame(nullptr, [] {
        Calls().push_back("poll");
        return true;
    });
    // Drops the create and enable notes made while the scene was set up.
    TakeCalls();

    clock.Advance(0.04);  // two fixed ticks are due
    engine.RunFrame();
    EXPECT_EQ(
        TakeCalls(),
        (std::vector<std::string>{"input",  // input
                                  "p:start",        "victim:start",   "p:tick",
                                  "victim:tick",    "store:flush",  // tick 1
                                  "tick-observer",  "p:tick",         "victim:tick",
                                  "store:flush",    "tick-observer",  // 2
                                  "frame-observer", "p:frame",        "victim:frame",
                                  "p:late",         "victim:late",     // frame
                                  "continuation",   "poll",            // due
                                  "victim:disable", "victim:destroy",  // end-of-frame destruction
                                  "p:disable",      "p:destroy",      "next:create",
                                  "next:enable"}));  // scene change
    EXPECT_EQ(engine.ActiveScene()->name, "Next");
    // The current store is set through a static call and is not tied to this test's engine, so a
    // plain one replaces the noting store before the next test.
    Store::SetCurrent(std::make_unique<MemoryStore>());
}

TEST_F(FrameTest, FixedTicksComeEveryFiftiethOfASecondOfClockTime) {
    struct Step {
        double advance;
        int64_t ticks;  // total so far
    };
    // The remainder carries over between frames: 0.01 + 0.01 makes one tick, 0.05 more brings the
    // time to 0.07 and the total to 3, and 0.08 gives the fourth. The whole second then runs 50
    // ticks in one frame. At 1.0999 the 55th is not yet due; at 1.1 it is.
    std::vector<Step> steps = {
        {0.01, 0}, {0.01, 1}, {0.05, 3},    {0.005, 3},   {0.005, 4},
        {0, 4},    {1, 54},   {0.0199, 54}, {0.0001, 55},
    };
    double time = 0;
    for (const auto& step : steps) {
        clock.Advance(step.advance);
        time += step.advance;
        engine.RunFrame();
        EXPECT_EQ(engine.TickCount(), step.ticks) << "at " << time;
        EXPECT_NEAR(engine.Time(), time, 1e-9);
        EXPECT_NEAR(engine.DeltaTime(), step.advance, 1e-9);
    }
}

// Real time that jumped, as after a suspended machine.
class JumpingClock : public Clock {
public:
    int64_t now = 0;
    int64_t NowMicros() override { return now; }
};

TEST(FrameStallTest, AfterAStallOfRealTimeTheTicksCatchUpBoundedThenKeepTheirPace) {
    // The clock is declared before the engine that is built on it, so it is destroyed after it.
    JumpingClock clock;
    Engine engine(clock);
    Probe& p = engine.ActiveScene()->Add<Probe>("p");
    // Ten seconds in microseconds, worth 500 ticks at 50 a second.
    clock.now += 10'000'000;
    engine.RunFrame();
    EXPECT_GT(p.ticks, 1);
    EXPECT_LT(p.ticks, 50);  // not 500 ticks in one frame
    int afterStall = p.ticks;
    // Moves on by exactly one tick. If the ticks skipped in the stall were still owed, this frame
    // would run more than one.
    clock.now += Engine::kFixedTickMicros;
    engine.RunFrame();
    EXPECT_EQ(p.ticks, afterStall + 1);
}

TEST_F(FrameTest, StepTickRunsExactlyOneFixedTick) {
    Probe& p = scene().Add<Probe>("p");
    for (int i = 1; i <= 100; ++i) {
        engine.StepTick(clock);
        ASSERT_EQ(p.ticks, i);
    }
    // One step is also one whole frame, so the frame count keeps up with the ticks.
    EXPECT_EQ(engine.FrameCount(), 100);
}

TEST_F(FrameTest, DeltaTimeIsTheTickStepInsideATickAndTheFrameStepOutside) {
    Probe& p = scene().Add<Probe>("p");
    std::vector<double> inTicks;
    double inFrame = 0;
    p.onTick = [&](Probe&) { inTicks.push_back(engine.DeltaTime()); };
    p.onFrame = [&](Probe&) { inFrame = engine.DeltaTime(); };
    clock.Advance(0.05);  // two ticks due in one frame
    engine.RunFrame();
    // Both ticks see the fixed step although the frame covered 0.05 seconds; the 0.01 left over
    // waits for later frames.
    EXPECT_EQ(inTicks, (std::vector<double>{0.02, 0.02}));
    EXPECT_DOUBLE_EQ(inFrame, 0.05);
}

TEST_F(FrameTest, ContinuationsRunWhenDueInDueOrder) {
    std::vector<std::string> ran;
    // Each continuation keeps its own copy of the text but shares the list, so the list shows the
    // order in which they ran.
    auto note = [&](std::string what) { return [&ran, what] { ran.push_back(what); }; };
    // Asked for out of due order on purpose. The two at 0.03 show that equal due times run in the
    // order they were asked for.
    engine.After(0.05, nullptr, note("c 0.05"));
    engine.After(0.03, nullptr, note("a 0.03"));
    engine.After(0.03, nullptr, note("b 0.03"));
    engine.After(0.01, nullptr, note("z 0.01"));
    clock.Advance(0.02);
    engine.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"z 0.01"}));
    clock.Advance(0.04);  // past both remaining due times in one frame
    engine.RunFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"z 0.01", "a 0.03", "b 0.03", "c 0.05"}));
}

TEST_F(FrameTest, AfterWaitsItsTimeFromTheFrameThatAskedOnce) {
    int ran = 0;
    double ranAt = 0;
    engine.StepTick(clock);  // asked at 0.02: due at 0.05
    engine.After(0.03, nullptr, [&] {
        ++ran;
        ranAt = engine.Time();
    });
    engine.StepTick(clock);  // 0.04
    EXPECT_EQ(ran, 0);
    engine.StepTick(clock);  // 0.06
    EXPECT_EQ(ran, 1);
    // The continuation sees the time of the frame that ran it, 0.06, not its due time of 0.05.
    EXPECT_NEAR(ranAt, 0.06, 1e-9);
    for (int i = 0; i < 5; ++i)
        engine.StepTick(clock);
    EXPECT_EQ(ran, 1);
}

TEST_F(FrameTest, AWaitOfNothingOrLessRunsInTheComingFrame) {
    int ran = 0;
    // NaN compares false with every number, so a plain test for "zero or less" would not catch it.
    // It must count as no wait, or it might never come due.
    for (double wait : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        engine.After(wait, nullptr, [&] { ++ran; });
    }
    engine.RunFrame();
    EXPECT_EQ(ran, 3);
}

TEST_F(FrameTest, AContinuationAskedForByAContinuationWaitsForTheNextFrame) {
    int frames = 0;
    // Asks for itself again with no wait. If new requests joined the batch being run, the first
    // frame would never end; four frames must give four runs.
    std::function<void()> again = [&] {
        ++frames;
        engine.After(0, nullptr, again);
    };
    engine.After(0, nullptr, again);
    for (int i = 0; i < 4; ++i)
        engine.RunFrame();
    EXPECT_EQ(frames, 4);
}

TEST_F(FrameTest, EveryFramePollsOncePerFrameUntilDone) {
    int polls = 0;
    // Returning true ends the polling, so the count stays at 3 through the three frames that
    // follow.
    engine.EveryFrame(nullptr, [&] { return ++polls == 3; });
    for (int i = 0; i < 6; ++i)
        engine.RunFrame();
    EXPECT_EQ(polls, 3);
}

TEST_F(FrameTest, ContinuationsGoWithTheirOwner) {
    struct Case {
        const char* name;
        bool destroyEarly;  // in the frame before the continuation is due, or in the same one
    };
    for (const auto& c : std::vector<Case>{{"destroyed earlier", true}, {"same frame", false}}) {
        Probe& owner = scene().Add<Probe>("owner");
        int ran = 0;
        engine.After(0.03, &owner, [&] { ++ran; });
        engine.EveryFrame(&owner, [&] {
            ++ran;
            return false;
        });
        // In the early case the owner is gone before the 0.03 seconds have passed. In the other,
        // the clock already stands past the due time and the owner is destroyed in the frame step,
        // just before continuations would run.
        if (c.destroyEarly) {
            Destroy(&owner);
        } else {
            clock.Advance(0.04);
            owner.onFrame = [](Probe& self) { Destroy(&self); };
        }
        engine.RunFrame();
        clock.Advance(0.1);
        engine.RunFrame();
        EXPECT_EQ(ran, 0) << c.name;
        // A waiting poll makes this exactly 0, as the next test shows, so a positive value proves
        // that the owner's poll was dropped.
        EXPECT_GT(engine.SecondsUntilDue(), 0) << c.name;  // the poll is gone too
    }
}

TEST_F(FrameTest, SecondsUntilDueIsTheNextTickOrContinuation) {
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.02, 1e-9);
    engine.After(0.005, nullptr, [] {});
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.005, 1e-9);
    clock.Advance(0.005);
    engine.RunFrame();
    // The continuation has run and 0.005 of the 0.02 tick has passed, which leaves 0.015.
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.015, 1e-9);
    engine.EveryFrame(nullptr, [] { return false; });
    EXPECT_EQ(engine.SecondsUntilDue(), 0);
}

}  // namespace
