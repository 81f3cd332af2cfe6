/*
 * Checks when a requested scene change happens, what it destroys, what a builder sees, and what an
 * unknown name leaves alone. The fixture registers two builders, loads HeroScene and discards the
 * calls of that load. Each test therefore begins with a hero that is created and enabled but not
 * yet started, and reads the change from the recorded calls and from handles to the old hero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/probe.h"

namespace {

// Survives every scene change, as the hero record does.
int carried = 0;

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        carried = 0;
        engine.RegisterScene("HeroScene", [](Scene& scene) {
            Probe& hero = scene.Add<Probe>("Hero");
            // The count lives outside the scene, so it outlasts the hero that raises it.
            hero.onTick = [](Probe&) { ++carried; };
        });
        // Wired by its builder before anything in it is created.
        engine.RegisterScene("MainScene", [](Scene& scene) {
            // Journal is added first, yet its create entry names Messager: creation waits until
            // the builder has returned, so links can be made in any order.
            Probe& journal = scene.Add<Probe>("Journal");
            Probe& messager = scene.Add<Probe>("Messager");
            messager.tag = "Messager";
            journal.partner = messager;
            seenByBuilder = carried;
        });
        ASSERT_TRUE(engine.LoadSceneNow("HeroScene"));
        TakeCalls();
    }
    // Static so that a builder that captures nothing can write it; -1 cannot be mistaken for a
    // tick count.
    static inline int seenByBuilder = -1;
};

TEST_F(SceneTest, ASceneChangeWaitsForTheEndOfTheFrame) {
    Probe* hero = scene().Find<Probe>("Hero");
    ASSERT_NE(hero, nullptr);
    // The handle turns null when the hero is destroyed, while the raw pointer must not be used
    // after the step.
    Ref<Probe> handle = hero;
    hero->onFrame = [this](Probe&) {
        EXPECT_TRUE(engine.LoadScene("MainScene"));
        EXPECT_EQ(engine.ActiveScene()->name, "HeroScene");  // not yet
    };
    // The tick comes first and raises carried to 1, then the frame hook asks for the change; the
    // builder runs after both and so reads 1.
    engine.StepTick(clock);
    EXPECT_EQ(engine.ActiveScene()->name, "MainScene");
    EXPECT_EQ(handle, nullptr);   // the old screen's objects are gone
    EXPECT_EQ(seenByBuilder, 1);  // statics live on across the change
    EXPECT_EQ(TakeCalls(),
              (std::vector<std::string>{"Hero:start", "Hero:tick", "Hero:disable", "Hero:destroy",
                                        "Journal:create partner=Messager", "Journal:enable",
                                        "Messager:create", "Messager:enable"}));
    ASSERT_NE(FindWithTag("Messager"), nullptr);
    EXPECT_EQ(FindWithTag("Messager")->Path(), "MainScene/Messager");

    engine.StepTick(clock);  // the new screen starts with its first tick
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Journal:start", "Messager:start",
                                                     "Journal:tick", "Messager:tick"}));
}

TEST_F(SceneTest, ABuilderMayCopyTemplatesIntoTheSceneItBuilds) {
    static Probe templ("Popup");
    engine.RegisterScene("WithCopy", [](Scene& built) {
        // With no parent given, the copy lands in the scene under construction.
        Probe& copy = Instantiate(templ);
        EXPECT_EQ(copy.Parent(), &built);
        // Created with the rest once the scene goes live.
        EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "Popup:create"), 0);
    });
    // Outside a frame the switch is complete when this returns, so the calls can be read without a
    // step.
    ASSERT_TRUE(engine.LoadSceneNow("WithCopy"));
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"Hero:disable", "Hero:destroy", "Popup:create",
                                                     "Popup:enable"}));
    EXPECT_NE(scene().Find("Popup"), nullptr);
}

TEST_F(SceneTest, ASwitchAskedForAtOnceInsideAFrameStillWaitsForItsEnd) {
    Probe* hero = scene().Find<Probe>("Hero");
    // A switch made inside the hero's tick would destroy this node before its own tick.
    scene().Add<Probe>("Other");  // still to be called after the hero in this frame
    hero->onTick = [this](Probe&) { EXPECT_TRUE(engine.LoadSceneNow("MainScene")); };
    engine.StepTick(clock);
    EXPECT_EQ(engine.ActiveScene()->name, "MainScene");
    std::vector<std::string> calls = TakeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Other:tick"), calls.end());
}

TEST_F(SceneTest, AnUnknownSceneIsReportedAndChangesNothing) {
    Probe* hero = scene().Find<Probe>("Hero");
    Ref<Probe> handle = hero;
    // The log is not part of the fixture; clearing it makes the two entries below belong to the
    // two refused requests.
    Log::ClearRecent();
    EXPECT_FALSE(engine.LoadScene("NoSuchScene"));
    EXPECT_FALSE(engine.LoadSceneNow("NoSuchScene"));
    ASSERT_EQ(Log::Recent().size(), 2u);
    EXPECT_NE(Log::Recent()[0].find("NoSuchScene"), std::string::npos);
    engine.StepTick(clock);
    EXPECT_EQ(engine.ActiveScene()->name, "HeroScene");
    EXPECT_EQ(handle.get(), hero);
    EXPECT_EQ(hero->ticks, 1);
}

TEST_F(SceneTest, TheLastSceneAskedForInAFrameWins) {
    EXPECT_TRUE(engine.LoadScene("MainScene"));
    EXPECT_FALSE(engine.LoadScene("Missing"));  // refused: the earlier request stands
    EXPECT_TRUE(engine.LoadScene("HeroScene"));
    // The clock has not moved, so this frame runs no tick, but the pending change is still made at
    // its end.
    engine.RunFrame();
    EXPECT_EQ(engine.ActiveScene()->name, "HeroScene");
    EXPECT_NE(scene().Find("Hero"), nullptr);
    EXPECT_EQ(scene().Find<Probe>("Hero")->ticks, 0);  // a fresh screen, not the old one
}

TEST_F(SceneTest, ReloadingTheSameSceneBuildsItAfresh) {
    // A handle tells old from new for certain; a raw address could be reused by the fresh hero.
    Ref<Probe> before = scene().Find<Probe>("Hero");
    engine.LoadScene("HeroScene");
    engine.RunFrame();
    EXPECT_EQ(before, nullptr);
    EXPECT_NE(scene().Find("Hero"), nullptr);
}

}  // namespace
