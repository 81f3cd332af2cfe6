/*
 * Builds a small scene in which one node's start step opens a hidden panel, draws its first frame
 * as text, and checks that both the title and the panel's label appear in English.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"
#include "hero/hero.h"
#include "hero/hero_data.h"
#include "ui/language_component.h"

namespace {

// Opens a hidden panel from its start step, as the hero's start opens the defeat panel.
class OpensAtStart : public Node {
    ASHEN_NODE(OpensAtStart, "node")
public:
    using Node::Node;
    Ref<Node> panel;
    void OnStart() override {
        if (panel) panel->SetActive(true);
    }
};

std::string Drawn(Scene& scene) {
    CellGrid grid;
    Paint(BuildLayout(scene, 80, 24), {}, grid);
    std::string all;
    for (int y = 0; y < grid.Height(); ++y)
        all += grid.RowText(y) + "\n";
    return all;
}

TEST(FirstPaintTest, WhatAStartStepOpensIsDrawnOnlyOnceItHasStartedToo) {
    VirtualClock clock;
    Engine engine(clock);
    std::string saved = Hero::data.language;
    // Set before the scene loads, so its labels start in English. The data is static and shared
    // with other tests; since EXPECT does not stop the test, a failed check still reaches the line
    // that restores it.
    Hero::data.language = "ENG";
    engine.RegisterScene("Defeat", [](Scene& scene) {
        AddTranslatedLabel(scene, "Title", "Ты погиб", "You died");
        auto& panel = scene.Add<Node>("Lose");
        AddTranslatedLabel(panel, "Continue", "Продолжить", "Continue");
        panel.SetActive(false);
        scene.Add<OpensAtStart>("Hero").panel = Ref<Node>(&panel);
    });
    engine.LoadSceneNow("Defeat");
    engine.RunFrameToDraw();
    std::string drawn = Drawn(*engine.ActiveScene());
    EXPECT_NE(drawn.find("You died"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("Continue"), std::string::npos) << drawn;
    // Russian here would mean the panel was drawn before its label had started.
    EXPECT_EQ(drawn.find("Продолжить"), std::string::npos) << drawn;
    Hero::data.language = saved;
}

}  // namespace
