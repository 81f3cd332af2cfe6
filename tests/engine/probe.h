/*
 * Records lifecycle calls as text so that tests can compare their exact order. Probes append to
 * one shared list, which the fixture empties before a test; the test then steps the engine, takes
 * the calls and compares them. Hooks on a probe's tick and frame let a test change the tree while
 * the engine is going through it.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"

// Every lifecycle call a Probe gets, as "name:call", in the order they came.
inline std::vector<std::string>& Calls() {
    // A local static of an inline function is one object for the whole program, so every source
    // file that includes this sees the same list.
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public Node {
    ASHEN_NODE(Probe, "probe")
public:
    using Node::Node;
    Ref<Node> partner;
    int ticks = 0;
    bool noteFrames = false;  // frames are many; noted only when asked
    std::function<void(Probe&)> onTick;
    std::function<void(Probe&)> onFrame;

    void OnCreate() override {
        Calls().push_back(name + ":create" + (partner ? " partner=" + partner->name : ""));
    }
    void OnStart() override { Calls().push_back(name + ":start"); }
    void OnEnable() override { Calls().push_back(name + ":enable"); }
    void OnDisable() override { Calls().push_back(name + ":disable"); }
    void OnFixedTick() override {
        ++ticks;
        Calls().push_back(name + ":tick");
        // Runs after the tick is counted and noted, so calls the hook causes come later in the
        // record.
        if (onTick) onTick(*this);
    }
    void OnFrame() override {
        if (noteFrames) Calls().push_back(name + ":frame");
        if (onFrame) onFrame(*this);
    }
    void OnLateFrame() override {
        if (noteFrames) Calls().push_back(name + ":late");
    }
    void OnStore() override { Calls().push_back(name + ":store"); }
    void OnDestroy() override { Calls().push_back(name + ":destroy"); }
};

// An engine on a virtual clock with the probe record cleared.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken;
        // The swap hands over the record and leaves it empty, so the next take holds later calls
        // only.
        taken.swap(Calls());
        return taken;
    }
    // Declared before the engine, which is built from it: members are constructed in this order.
    VirtualClock clock;
    Engine engine{clock};
    Scene& scene() { return *engine.ActiveScene(); }
};
