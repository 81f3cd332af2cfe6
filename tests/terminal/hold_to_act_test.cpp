#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/widgets/slider.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/input/interaction.h"
#include "ui/slider_controller.h"

namespace {

// The game's own hold-to-act controller behind a slider, driven from the keyboard the way
// the terminal drives it: an exploration-like action that empties the slider and asks for a
// fresh press.
class HoldToActTest : public ::testing::Test {
protected:
    VirtualClock clock;
    Engine engine{clock};
    Interaction ui{[this](std::function<void()> input) { engine.PostInput(std::move(input)); },
                   clock};
    Slider* slider = nullptr;
    SliderController* hold = nullptr;
    int acted = 0;

    void SetUp() override {
        Scene& scene = *engine.ActiveScene();
        slider = &scene.Add<Slider>("Explore");
        slider->maxValue = 100;
        auto controller = std::make_unique<SliderController>();
        controller->slider = slider;
        controller->speed = 5;
        hold = controller.get();
        scene.AddChild(std::move(controller));
        slider->onValueChanged.push_back([this](float value) {
            if (value <= 99) return;
            ++acted;
            slider->SetValue(0);
            hold->touch = false;
        });
        Ticks(1);
    }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            engine.StepTick(clock);
            ui.Sync(BuildLayout(*engine.ActiveScene(), 80, 24));
        }
    }
    void Space(KeyAction action) {
        ui.Handle(KeyEvent{Key::Text, action, " "});
        Ticks(1);
    }
};

TEST_F(HoldToActTest, TappedKeyActsOnceAndTheNextTurnNeedsANewTap) {
    Space(KeyAction::Press);  // 5 a tick: full on the 20th
    Ticks(18);
    EXPECT_EQ(acted, 0);
    EXPECT_EQ(slider->Value(), 95);
    Ticks(1);
    EXPECT_EQ(acted, 1);
    Ticks(60);
    EXPECT_EQ(acted, 1);
    EXPECT_FALSE(ui.State().held);
    Space(KeyAction::Press);
    Ticks(25);
    EXPECT_EQ(acted, 2);
}

TEST_F(HoldToActTest, KeyHeldWithReleasesActsOnceAndLettingGoEarlyEmpties) {
    ui.Handle(KeyboardFlags{27});
    Space(KeyAction::Press);
    for (int i = 0; i < 40; ++i)
        Space(KeyAction::Repeat);
    EXPECT_EQ(acted, 1);  // still down after the turn: no second one
    Space(KeyAction::Release);
    Space(KeyAction::Press);
    Ticks(10);
    Space(KeyAction::Release);
    Ticks(1);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(acted, 1);
}

}  // namespace
