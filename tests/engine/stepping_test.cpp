#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/probe.h"
#include "engine/widgets/label.h"

// The engine keeps its list of nodes to start and to call as nodes come and go; these are
// the changes such a list can get wrong.
namespace {

using SteppingTest = EngineTest;
using Strings = std::vector<std::string>;

TEST_F(SteppingTest, ANodeThatComesAndGoesWithinOneFrameIsNeverStartedOrCalled) {
    struct Case {
        const char* name;
        std::function<void(Probe& node)> change;
        Strings expected;  // every call of the frame that makes the change and the next one
    };
    std::vector<Case> cases = {
        {"activated, deactivated, destroyed",
         [](Probe& node) {
             node.SetActive(true);
             node.SetActive(false);
             Destroy(&node);
         },
         {"node:create", "node:enable", "node:disable", "node:destroy"}},
        {"activated then destroyed",
         [](Probe& node) {
             node.SetActive(true);
             Destroy(&node);
         },
         {"node:create", "node:enable", "node:disable", "node:destroy"}},
        {"activated, deactivated, activated again",
         [](Probe& node) {
             node.SetActive(true);
             node.SetActive(false);
             node.SetActive(true);
         },
         {"node:create", "node:enable", "node:disable", "node:enable", "node:start", "node:tick"}},
    };
    for (const auto& c : cases) {
        Probe& earlier = scene().Add<Probe>("earlier");
        auto made = std::make_unique<Probe>("node");
        // Hidden before it joins the scene, so its creation is put off until it is first shown;
        // that is why the expected lists begin with create.
        made->SetActive(false);
        // AddChild returns the base type; the cast holds because the node was made as a Probe just
        // above.
        auto& node = static_cast<Probe&>(scene().AddChild(std::move(made)));
        engine.StepTick(clock);
        TakeCalls();
        // Made by a node called before it, in the middle of a tick.
        earlier.onTick = [&](Probe&) { c.change(node); };
        engine.StepTick(clock);
        // The change must happen in one step only; in the cases that destroy the node, a second
        // run would use a dead reference.
        earlier.onTick = nullptr;
        engine.StepTick(clock);
        Strings calls;
        for (const std::string& call : TakeCalls()) {
            // Keeps entries that begin with "node:", which leaves out the ticks of the earlier
            // probe.
            if (call.rfind("node:", 0) == 0) calls.push_back(call);
        }
        // The node made active during the tick waits for the next one.
        EXPECT_EQ(calls, c.expected) << c.name;
        Destroy(&earlier);
        Destroy(scene().Find("node"));
        // Destroyed nodes leave at the end of a frame, so this one clears the scene for the next
        // case.
        engine.RunFrame();
        ASSERT_TRUE(scene().Children().empty()) << c.name;
        TakeCalls();
    }
}

TEST_F(SteppingTest, AChildShownUnderAHiddenParentWaitsForTheParent) {
    auto hiddenParent = std::make_unique<Probe>("parent");
    hiddenParent->SetActive(false);
    hiddenParent->Add<Probe>("child").SetActive(false);
    Node& parent = scene().AddChild(std::move(hiddenParent));
    auto& child = *parent.Find<Probe>("child");
    // This sets the child's own flag, but the parent still hides it, so not even its create call
    // comes.
    child.SetActive(true);
    engine.StepTick(clock);
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(child.IsStarted());

    parent.SetActive(true);
    engine.StepTick(clock);
    // Showing the parent brings in both nodes, outer one first, and both are started before either
    // ticks.
    EXPECT_EQ(TakeCalls(),
              (Strings{"parent:create", "parent:enable", "child:create", "child:enable",
                       "parent:start", "child:start", "parent:tick", "child:tick"}));
}

TEST_F(SteppingTest, NodesShownOutOfTreeOrderStartAndTickInTreeOrder) {
    Probe& first = scene().Add<Probe>("first");
    Probe& second = scene().Add<Probe>("second");
    Probe& third = first.Add<Probe>("third");  // inside first, so before second
    // The nodes are already created here but not started, so showing them again gives one enable
    // each and leaves their starts to come.
    for (Probe* node : {&first, &second, &third})
        node->SetActive(false);
    engine.StepTick(clock);
    TakeCalls();
    // The third is shown while first still hides it, so its enable waits for the last pass. The
    // nodes thus become active in an order unlike the tree's.
    for (Probe* node : {&second, &third, &first})
        node->SetActive(true);
    engine.StepTick(clock);
    Strings calls = TakeCalls();
    calls.erase(calls.begin(), calls.begin() + 3);  // the enables, in the order they came
    EXPECT_EQ(calls, (Strings{"first:start", "third:start", "second:start", "first:tick",
                              "third:tick", "second:tick"}));
}

TEST_F(SteppingTest, ANodeMadeDuringATickTakesItsPlaceInTreeOrder) {
    Probe& early = scene().Add<Probe>("early");
    Probe& late = scene().Add<Probe>("late");
    late.onTick = [&](Probe& self) {
        // Without the guard the second step would add another child and its calls would spoil the
        // second list.
        if (self.ticks == 1) early.Add<Probe>("born");  // a later node adds to an earlier one
    };
    engine.StepTick(clock);
    // The new node is created and enabled as it is added and started within the same step, but its
    // first tick comes with the next one. There it ticks between early and late, though it was
    // added last.
    EXPECT_EQ(TakeCalls(), (Strings{"early:create", "early:enable", "late:create", "late:enable",
                                    "early:start", "late:start", "early:tick", "late:tick",
                                    "born:create", "born:enable", "born:start"}));
    engine.StepTick(clock);
    EXPECT_EQ(TakeCalls(), (Strings{"early:tick", "born:tick", "late:tick"}));
}

TEST_F(SteppingTest, NothingInsideADestroyedNodeIsCalledAgain) {
    Probe& holder = scene().Add<Probe>("holder");
    Probe& inner = holder.Add<Probe>("inner");
    auto made = std::make_unique<Probe>("hidden");
    made->SetActive(false);
    Node& hidden = holder.AddChild(std::move(made));
    Probe& after = scene().Add<Probe>("after");
    Ref<Probe> innerHandle = inner;
    engine.StepTick(clock);
    TakeCalls();

    after.onTick = [&](Probe&) {
        Destroy(&holder);
        // The holder was only asked to go and stays until the frame ends, so this reference is
        // still valid, in the second tick too.
        hidden.SetActive(true);  // shown inside a node that is going
    };
    // A tick is 0.02 s, so the hook runs twice; its second run asks for what is already done and
    // adds no entry.
    clock.Advance(0.04);  // two ticks in one frame
    engine.RunFrame();
    // After the request holder and inner miss the second tick, while after still gets it. The
    // hidden node is created and enabled but never started. At the end the disables run from the
    // inside out, and the destroys from the outside in.
    EXPECT_EQ(TakeCalls(),
              (Strings{"holder:tick", "inner:tick", "after:tick", "hidden:create", "hidden:enable",
                       "after:tick", "inner:disable", "hidden:disable", "holder:disable",
                       "holder:destroy", "inner:destroy", "hidden:destroy"}));
    EXPECT_EQ(innerHandle, nullptr);  // gone with the end of the frame
}

TEST_F(SteppingTest, ASceneChangeDropsEveryNodeOfTheOldScene) {
    int oldCalls = 0;
    engine.RegisterScene("Old", [&](Scene& built) {
        for (int i = 0; i < 3; ++i) {
            Probe& probe = built.Add<Probe>("old" + std::to_string(i));
            // One hook serves both steps of an outer probe, so each adds two per step; the inner
            // one adds one, for its tick.
            probe.onTick = probe.onFrame = [&](Probe&) { ++oldCalls; };
            probe.Add<Probe>("inner").onTick = [&](Probe&) { ++oldCalls; };
        }
    });
    engine.RegisterScene("New", [](Scene& built) { built.Add<Probe>("new"); });
    ASSERT_TRUE(engine.LoadSceneNow("Old"));
    engine.StepTick(clock);
    EXPECT_EQ(oldCalls, 9);  // three ticks and three frames of the outer probes, three inner ticks

    // Here the request comes from a timed callback rather than from a node's hook.
    engine.After(0, nullptr, [&] { engine.LoadScene("New"); });
    engine.StepTick(clock);
    // The old nodes may still be called in the step that makes the change, so counting starts over
    // after it. The create and enable of the new node are dropped for the same reason.
    oldCalls = 0;
    TakeCalls();
    for (int i = 0; i < 3; ++i)
        engine.StepTick(clock);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(TakeCalls(), (Strings{"new:start", "new:tick", "new:tick", "new:tick"}));
}

// Counts the calls of a class that overrides only the per-frame step.
struct FrameOnly : Node {
    ASHEN_NODE(FrameOnly, "frame-only")
    using Node::Node;
    int frames = 0;
    void OnFrame() override { ++frames; }
};

// A subclass that leaves out ASHEN_NODE.
struct TicksWithoutTheMacro : FrameOnly {
    using FrameOnly::FrameOnly;
    // Only the tick is added here; the frame step is inherited from a class that does have the
    // macro.
    int ticks = 0;
    void OnFixedTick() override { ++ticks; }
};

// A quit's end of the tick: the enabled nodes that store, in tree order; a
// node switched off (the hero behind the defeat panel) stores nothing.
TEST_F(SteppingTest, StoreNowAsksTheEnabledNodesThatStoreInTreeOrder) {
    engine.RegisterScene("S", [](Scene& s) {
        s.Add<Probe>("a");
        s.Add<Probe>("off").SetActive(false);
        s.Add<Probe>("b");
    });
    engine.LoadSceneNow("S");
    engine.StepTick(clock);
    TakeCalls();
    engine.StoreNow();
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"a:store", "b:store"}));
}

TEST_F(SteppingTest, ANodeIsCalledForTheStepsItsClassOverrides) {
    struct Case {
        const char* name;
        // The nodes stand outside a scene, as the answer depends on their class alone.
        const Node& node;
        unsigned steps;
    };
    Node plain;
    Label label;
    FrameOnly frameOnly;
    TicksWithoutTheMacro withoutMacro;
    Probe probe;
    // With the macro a class reports just the steps it overrides. Without it every step is
    // reported, even the late frame that this class leaves alone, so an override cannot be missed.
    for (const auto& c : std::vector<Case>{{"plain node", plain, 0},
                                           {"label", label, 0},
                                           {"frame only", frameOnly, kFrameStep},
                                           {"subclass without the macro", withoutMacro, kEveryStep},
                                           {"probe", probe, kEveryStep}}) {
        EXPECT_EQ(c.node.OverriddenSteps(), c.steps) << c.name;
    }
    // Confirms in a live scene that both the added tick and the inherited frame step are called.
    auto& shown = scene().Add<TicksWithoutTheMacro>("shown");
    engine.StepTick(clock);
    EXPECT_EQ(shown.ticks, 1);
    EXPECT_EQ(shown.frames, 1);
}

}  // namespace
