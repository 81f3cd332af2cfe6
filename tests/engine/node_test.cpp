#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"

namespace {

std::vector<std::string> calls;

class Probe : public Node {
    ASHEN_NODE(Probe, "probe")
public:
    using Node::Node;
    Ref<Node> partner;
    int ticks = 0;
    void OnCreate() override { calls.push_back(name + ":create"); }
    void OnStart() override { calls.push_back(name + ":start"); }
    void OnEnable() override { calls.push_back(name + ":enable"); }
    void OnDisable() override { calls.push_back(name + ":disable"); }
    void OnFixedTick() override {
        ++ticks;
        calls.push_back(name + ":tick");
    }
    void OnDestroy() override { calls.push_back(name + ":destroy"); }
};

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    VirtualClock clock;
    Engine engine{clock};
    Scene& scene() { return *engine.ActiveScene(); }
};

TEST_F(NodeTest, LifecycleRunsInOrderAndOnlyActiveNodesTick) {
    Probe& a = scene().Add<Probe>("a");
    Probe& b = a.Add<Probe>("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    calls.clear();
    engine.StepTick(clock);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:start", "b:start", "a:tick", "b:tick"}));

    calls.clear();
    a.SetActive(false);  // hiding a panel disables its subtree
    EXPECT_EQ(calls, (std::vector<std::string>{"b:disable", "a:disable"}));
    engine.StepTick(clock);
    EXPECT_EQ(b.ticks, 1);
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_TRUE(b.ActiveSelf());

    calls.clear();
    a.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:enable", "b:enable"}));
}

TEST_F(NodeTest, InactiveNodeIsCreatedOnFirstActivation) {
    auto hidden = std::make_unique<Probe>("hidden");
    hidden->SetActive(false);
    Node& placed = scene().AddChild(std::move(hidden));
    EXPECT_TRUE(calls.empty());
    placed.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden:create", "hidden:enable"}));
}

TEST_F(NodeTest, DestructionWaitsForTheEndOfTheFrameThenEveryHandleReadsEmpty) {
    Probe& holder = scene().Add<Probe>("holder");
    Probe& item = holder.Add<Probe>("item");
    item.Add<Probe>("inner");
    Ref<Probe> handle = item;
    Ref<Node> inner = *item.Find("inner");

    Destroy(&item);
    Destroy(&item);  // twice is harmless
    EXPECT_EQ(handle.get(), &item);  // still held until the frame ends
    EXPECT_EQ(holder.Children().size(), 1u);

    engine.RunFrame();
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(inner);  // the subtree went with it
    EXPECT_TRUE(holder.Children().empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "item:destroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "inner:destroy"), 1);
}

TEST_F(NodeTest, CopyIsANewObjectOfTheSameClassWithInnerHandlesRepointed) {
    Probe templ("template");
    templ.tag = "kind";
    Probe& part = templ.Add<Probe>("part");
    templ.partner = part;
    Ref<Node> outside = scene().Add<Node>("outside");
    part.partner = outside;

    Probe& copy = Instantiate(templ);
    EXPECT_NE(&copy, &templ);
    EXPECT_EQ(copy.tag, "kind");
    Probe* copiedPart = copy.Find<Probe>("part");
    ASSERT_NE(copiedPart, nullptr);
    EXPECT_EQ(copy.partner.get(), copiedPart);  // inner reference follows the copy
    EXPECT_EQ(copiedPart->partner, outside);    // outer reference stays
    EXPECT_EQ(templ.partner.get(), &part);      // template unchanged
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "template:create"), 1);
    EXPECT_EQ(copy.Parent(), engine.ActiveScene());
}

TEST_F(NodeTest, FindsByPathAndTag) {
    Node& journal = scene().Add<Node>("Journal");
    Node& slider = journal.Add<Node>("Explore").Add<Node>("ExploreSlider");
    slider.tag = "Messager";
    EXPECT_EQ(scene().Find("Journal/Explore/ExploreSlider"), &slider);
    EXPECT_EQ(scene().Find("Journal/Nothing"), nullptr);
    EXPECT_EQ(slider.Path(), "Boot/Journal/Explore/ExploreSlider");
    EXPECT_EQ(FindWithTag("Messager"), &slider);
    EXPECT_EQ(FindWithTag("MainCamera"), nullptr);
}

}  // namespace
