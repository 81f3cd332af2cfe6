/*
 * Checks the order in which a signal calls its handlers and how a handler's life follows the node
 * that owns it. A handler subscribed with a null owner has no node to go with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/probe.h"
#include "engine/signal.h"

namespace {

using SignalTest = EngineTest;

TEST_F(SignalTest, HandlersRunInOrderAndOnesAddedWhileRaisingWaitForTheNext) {
    Signal signal;
    std::vector<std::string> heard;
    signal.Subscribe(nullptr, [&] {
        heard.push_back("first");
        // Each raise adds one more of these: two raises leave 2 + 2 = 4 handlers, of which the
        // second raise heard just one.
        signal.Subscribe(nullptr, [&] { heard.push_back("late"); });
    });
    signal.Subscribe(nullptr, [&] { heard.push_back("second"); });
    signal.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    heard.clear();
    signal.Raise();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_EQ(signal.HandlerCount(), 4u);
}

TEST_F(SignalTest, AHandlerGoesWithItsOwnerEvenWhenItsOwnerIsDestroyedWhileRaising) {
    Signal signal;
    Node& first = scene().Add<Node>("first");
    Node& second = scene().Add<Node>("second");
    int heardSecond = 0;
    signal.Subscribe(&first, [&] { Destroy(&second); });
    signal.Subscribe(&second, [&] { ++heardSecond; });
    signal.Raise();
    // The handler is skipped from the request on, before the frame that removes its owner.
    EXPECT_EQ(heardSecond, 0) << "asked to go by an earlier handler";
    engine.StepTick(clock);
    EXPECT_EQ(signal.HandlerCount(), 1u);
    Destroy(&first);
    // The first node must be gone before the raise, or its handler would call Destroy on a second
    // node that no longer exists.
    engine.StepTick(clock);
    signal.Raise();
    EXPECT_EQ(signal.HandlerCount(), 0u);
}

}  // namespace
