/*
 * Checks the life of nodes in a scene: creation, enabling, start and ticks, then disabling and
 * destruction, and also copying and lookup. Probes write each step to the shared Calls() record,
 * and the tests compare that record with an exact order. Adding an active node to a live parent
 * creates and enables it at once, start waits for the next frame, and Destroy takes effect at the
 * end of the frame. Tests that use TakeCalls() also empty the record, so the next comparison sees
 * new calls only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/probe.h"

namespace {

using NodeTest = EngineTest;

// A node that others read before it is shown, as an item in a cell of a hidden panel.
class Held : public Probe {
    ASHEN_NODE(Held, "held")
public:
    using Probe::Probe;
    // Lets the node be created as soon as it joins a live tree, even when a parent is hidden. A
    // plain Probe waits until it is first shown.
    bool CreatesWhenLive() const override { return true; }
};

TEST_F(NodeTest, LifecycleRunsInOrderAndOnlyActiveNodesTick) {
    Probe& a = scene().Add<Probe>("a");
    Probe& b = a.Add<Probe>("b");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    Calls().clear();
    engine.StepTick(clock);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:start", "b:start", "a:tick", "b:tick"}));

    Calls().clear();
    a.SetActive(false);  // hiding a panel disables its subtree
    // Disabling goes from the child up to the parent, while enabling below goes from the parent
    // down, so a child is enabled only while its parent is.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"b:disable", "a:disable"}));
    engine.StepTick(clock);
    EXPECT_EQ(b.ticks, 1);
    // The child's own switch stays on while the hidden parent makes it inactive. That is why
    // showing the parent brings it back without a call on the child.
    EXPECT_FALSE(b.ActiveInHierarchy());
    EXPECT_TRUE(b.ActiveSelf());

    Calls().clear();
    a.SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a:enable", "b:enable"}));
}

TEST_F(NodeTest, InactiveNodeIsCreatedOnFirstActivation) {
    auto hidden = std::make_unique<Probe>("hidden");
    // Must come before AddChild: an active node would be created the moment it joined the scene.
    hidden->SetActive(false);
    Node& placed = scene().AddChild(std::move(hidden));
    EXPECT_TRUE(Calls().empty());
    placed.SetActive(true);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"hidden:create", "hidden:enable"}));
}

TEST_F(NodeTest, DestructionWaitsForTheEndOfTheFrameThenEveryHandleReadsEmpty) {
    Probe& holder = scene().Add<Probe>("holder");
    Probe& item = holder.Add<Probe>("item");
    item.Add<Probe>("inner");
    Ref<Probe> handle = item;
    Ref<Node> inner = *item.Find("inner");

    Destroy(&item);
    Destroy(&item);                  // twice is harmless
    EXPECT_EQ(handle.get(), &item);  // still held until the frame ends
    EXPECT_EQ(holder.Children().size(), 1u);

    engine.RunFrame();
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(inner);  // the subtree went with it
    EXPECT_TRUE(holder.Children().empty());
    // The second Destroy must not queue the node again, so its destruction is noted once.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "item:destroy"), 1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "inner:destroy"), 1);
}

TEST_F(NodeTest, CopyIsANewObjectOfTheSameClassWithInnerHandlesRepointed) {
    // The template is a local object outside any scene, so it is not created itself and leaves no
    // calls in the record.
    Probe templ("template");
    templ.tag = "kind";
    Probe& part = templ.Add<Probe>("part");
    templ.partner = part;
    Ref<Node> outside = scene().Add<Node>("outside");
    // This target is outside the template's subtree, so the copy must keep pointing at the same
    // node, unlike the inner handle set above.
    part.partner = outside;

    Probe& copy = Instantiate(templ);
    EXPECT_NE(&copy, &templ);
    EXPECT_EQ(copy.tag, "kind");
    Probe* copiedPart = copy.Find<Probe>("part");
    ASSERT_NE(copiedPart, nullptr);
    EXPECT_EQ(copy.partner.get(), copiedPart);  // inner reference follows the copy
    EXPECT_EQ(copiedPart->partner, outside);    // outer reference stays
    EXPECT_EQ(templ.partner.get(), &part);      // template unchanged
    // The creation note already shows the partner, so the handles are repointed before the copy is
    // created. The count of one also shows that the template was not created.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "template:create partner=part"), 1);
    EXPECT_EQ(copy.Parent(), engine.ActiveScene());
}

TEST_F(NodeTest, FindsByPathAndTag) {
    Node& journal = scene().Add<Node>("Journal");
    Node& slider = journal.Add<Node>("Explore").Add<Node>("ExploreSlider");
    slider.tag = "Messager";
    EXPECT_EQ(scene().Find("Journal/Explore/ExploreSlider"), &slider);
    EXPECT_EQ(scene().Find("Journal/Nothing"), nullptr);
    // A path starts with the scene's name, "Boot", while the paths given to Find are relative to
    // the node searched.
    EXPECT_EQ(slider.Path(), "Boot/Journal/Explore/ExploreSlider");
    EXPECT_EQ(FindWithTag("Messager"), &slider);
    EXPECT_EQ(FindWithTag("MainCamera"), nullptr);
}

TEST_F(NodeTest, NodesAddedLaterStartBeforeTheirFirstTick) {
    Probe& a = scene().Add<Probe>("a");
    a.onTick = [](Probe& self) {
        // Adds the node on the first tick alone, or each later tick would add another. The new
        // node is not ticked in the tick that created it.
        if (self.ticks == 1) self.Add<Probe>("born");  // added during a tick
    };
    engine.StepTick(clock);
    // Started before its first call of any kind: here the frame's own work.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:tick",
                                                     "born:create", "born:enable", "born:start"}));
    engine.StepTick(clock);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"a:tick", "born:tick"}));
}

TEST_F(NodeTest, EnableAndDisableFollowEveryActivationChange) {
    Probe& panel = scene().Add<Probe>("panel");
    Probe& child = panel.Add<Probe>("child");
    auto made = std::make_unique<Probe>("hiddenChild");
    made->SetActive(false);
    Node& hiddenChild = panel.AddChild(std::move(made));
    TakeCalls();
    // The cases share one panel and run in this order, each starting from the state the one before
    // it left. Moving or removing one changes what the later ones should expect.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"hide the panel", [&] { panel.SetActive(false); }, {"child:disable", "panel:disable"}},
        {"hide it again", [&] { panel.SetActive(false); }, {}},
        {"hide a child of a hidden panel", [&] { child.SetActive(false); }, {}},
        {"show the panel", [&] { panel.SetActive(true); }, {"panel:enable"}},
        {"show the child", [&] { child.SetActive(true); }, {"child:enable"}},
        {"first showing creates",
         [&] { hiddenChild.SetActive(true); },
         {"hiddenChild:create", "hiddenChild:enable"}},
        {"hide and show",
         [&] {
             panel.SetActive(false);
             panel.SetActive(true);
         },
         {"child:disable", "hiddenChild:disable", "panel:disable", "panel:enable", "child:enable",
          "hiddenChild:enable"}},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(TakeCalls(), c.expected) << c.name;
    }
    // A hidden node neither starts nor ticks; it starts once shown.
    child.SetActive(false);
    engine.StepTick(clock);
    EXPECT_FALSE(child.IsStarted());
    EXPECT_EQ(child.ticks, 0);
    child.SetActive(true);
    // Start was put off while the child was hidden, and now start and the first tick come in the
    // same step.
    engine.StepTick(clock);
    EXPECT_TRUE(child.IsStarted());
    EXPECT_EQ(child.ticks, 1);
}

TEST_F(NodeTest, DestructionDisablesThenDestroysAndReachesNodesDestroyedOnTheWay) {
    Probe& a = scene().Add<Probe>("a");
    Probe& b = scene().Add<Probe>("b");
    auto hidden = std::make_unique<Probe>("hidden");
    hidden->SetActive(false);  // never created: nothing to destroy
    a.AddChild(std::move(hidden));
    Ref<Probe> handleB = b;
    // Destroys another node from inside its own destruction, to check that the end-of-frame work
    // also picks up nodes added while it runs. The base call comes first so that "chain:destroy"
    // is noted before b goes.
    struct Chain : Probe {
        using Probe::Probe;
        Ref<Node> next;
        void OnDestroy() override {
            Probe::OnDestroy();
            Destroy(next);
        }
    };
    auto chain = std::make_unique<Chain>("chain");
    chain->next = b;
    a.AddChild(std::move(chain));
    engine.StepTick(clock);
    TakeCalls();

    Destroy(&a);
    engine.RunFrame();
    // The whole subtree is disabled first, children before parents, and then destroyed from the
    // parent down. Node b follows in the same frame, and the hidden child leaves no trace because
    // it was never created.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"chain:disable", "a:disable", "a:destroy",
                                                     "chain:destroy", "b:disable", "b:destroy"}));
    EXPECT_EQ(handleB, nullptr);
    EXPECT_TRUE(scene().Children().empty());
    Destroy(handleB);  // an empty handle is harmless too
    Destroy(nullptr);
    engine.RunFrame();
    EXPECT_TRUE(Calls().empty());
}

TEST_F(NodeTest, ADestroyedNodeIsNoLongerFoundOrTickedInTheSameFrame) {
    Probe& a = scene().Add<Probe>("a");
    a.tag = "Messager";
    engine.StepTick(clock);
    Destroy(&a);
    // Lookup skips the node as soon as Destroy is called, although the node itself exists until
    // the end of the frame.
    EXPECT_EQ(scene().Find("a"), nullptr);
    EXPECT_EQ(FindWithTag("Messager"), nullptr);
    engine.StepTick(clock);
    // The one tick is from the step before Destroy; the step after it adds none.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "a:tick"), 1);
}

TEST_F(NodeTest, CopyKeepsItsClassAndPublicFieldsAndRunsItsOwnCreation) {
    Probe templ("template");
    templ.scaleX = 0.9f;
    templ.ticks = 4;
    // An inactive template gives an inactive copy, so the creation calls are held back until the
    // copy is shown.
    templ.SetActive(false);
    templ.Add<Probe>("first");
    templ.Add<Probe>("second").tag = "inner";
    Node& holder = scene().Add<Node>("holder");

    Probe& copy = Instantiate(templ, &holder);
    EXPECT_STREQ(copy.KindName(), "probe");
    EXPECT_EQ(copy.ticks, 4);
    EXPECT_EQ(copy.scaleX, 0.9f);
    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_EQ(copy.Path(), "Boot/holder/template");
    ASSERT_EQ(copy.Children().size(), 2u);
    EXPECT_EQ(copy.Children()[0]->name, "first");
    EXPECT_EQ(copy.Children()[1]->tag, "inner");
    EXPECT_NE(dynamic_cast<Probe*>(copy.Children()[1].get()), nullptr);
    EXPECT_TRUE(Calls().empty());  // an inactive copy is created when first shown

    copy.SetActive(true);
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"template:create", "template:enable", "first:create",
                                        "first:enable", "second:create", "second:enable"}));
    // Changes the copy and one of its children, then checks the template, to prove that the two
    // share neither fields nor child nodes.
    copy.ticks = 0;
    copy.Children()[0]->name = "renamed";
    EXPECT_EQ(templ.ticks, 4);
    EXPECT_EQ(templ.Children()[0]->name, "first");
    EXPECT_FALSE(templ.IsLive());
    EXPECT_FALSE(templ.ActiveSelf());

    Probe& second = Instantiate(templ);  // each copy is a new object
    EXPECT_NE(&second, &copy);
    EXPECT_NE(second.Cell(), copy.Cell());
}

TEST_F(NodeTest, ANodeReadBeforeItIsShownIsCreatedUnderAHiddenParentAndEnabledOnceShown) {
    Probe& panel = scene().Add<Probe>("panel");
    panel.SetActive(false);
    Held templ("copy");
    // Filled in by the "deep in a hidden subtree" case and used by the last one, so those two must
    // keep their order.
    Node* box = nullptr;
    TakeCalls();
    // As in the activation test, the cases build on one another: the nodes added early are enabled
    // and started by the later ones.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    std::vector<Case> cases = {
        {"added under the hidden panel", [&] { panel.Add<Held>("added"); }, {"added:create"}},
        {"copied into it", [&] { Instantiate(templ, &panel); }, {"copy:create"}},
        {"itself hidden: created when shown",
         [&] {
             // Being hidden itself, and not just through its parent, holds the creation back even
             // for a node of this class.
             auto asleep = std::make_unique<Held>("asleep");
             asleep->SetActive(false);
             panel.AddChild(std::move(asleep));
         },
         {}},
        {"deep in a hidden subtree",
         [&] {
             // The box is a plain Probe and hidden, so it is not created, but the node inside it
             // is active and of the class that does not wait. The box stays hidden when the panel
             // is shown, so neither it nor its content appears in the enable and start lists.
             auto made = std::make_unique<Probe>("box");
             made->Add<Held>("inBox");
             made->SetActive(false);
             box = &panel.AddChild(std::move(made));
         },
         {"inBox:create"}},
        {"a tick while hidden starts nothing", [&] { engine.StepTick(clock); }, {}},
        {"the panel shown enables without creating again",
         [&] { panel.SetActive(true); },
         {"panel:enable", "added:enable", "copy:enable"}},
        {"and the next tick starts them",
         [&] { engine.StepTick(clock); },
         {"panel:start", "added:start", "copy:start", "panel:tick", "added:tick", "copy:tick"}},
        {"a hidden subtree destroyed destroys what was created",
         [&] {
             // The inner node was created but never enabled, so it gets a destroy call without a
             // disable. The box was never created and gets neither.
             Destroy(box);
             engine.RunFrame();
         },
         {"inBox:destroy"}},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(TakeCalls(), c.expected) << c.name;
    }
}

}  // namespace
