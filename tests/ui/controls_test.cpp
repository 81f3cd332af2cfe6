/*
 * Tests small interface components: a slider that fills while held, a button that shrinks, tabs,
 * labels that pick their language and a scrolling background. The fixtures inherit a loaded scene,
 * so members and constructors can add widgets to it at once. Ticks then moves the virtual clock by
 * fixed steps, which lets the expected values be worked out to the tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "tests/ui/game_fixture.h"
#include "ui/button_controller.h"
#include "ui/language_component.h"
#include "ui/open_tab.h"
#include "ui/scroll.h"
#include "ui/slider_controller.h"

namespace {

using Strings = std::vector<std::string>;

// A slider held by a SliderController, with an action that counts when it would act.
class HoldTest : public GameFixture {
protected:
    // The slider comes to own the controller, so the plain pointer is taken before the move. At
    // speed 2 a hold adds 2 a tick and fills the 100 in 50 ticks.
    HoldTest() {
        slider.maxValue = 100;
        auto controller = std::make_unique<SliderController>();
        controller->slider = slider;
        controller->speed = 2;
        hold = controller.get();
        slider.AddChild(std::move(controller));
        slider.onValueChanged.push_back([this](float value) {
            if (value > 99) actedAt.push_back(value);
        });
    }
    Slider& slider = engine.ActiveScene()->Add<Slider>("Slider");
    SliderController* hold = nullptr;
    std::vector<float> actedAt;
};

TEST_F(HoldTest, FullSliderActsOnceAtTheMaximum) {
    slider.Press();
    Ticks(49);
    EXPECT_FLOAT_EQ(slider.Value(), 98);
    EXPECT_TRUE(actedAt.empty());
    Ticks(1);
    EXPECT_EQ(actedAt, (std::vector<float>{100}));
    Ticks(30);
    EXPECT_EQ(actedAt.size(), 1u) << "a full slider does not act again while held";

    slider.Release();
    Ticks(1);
    EXPECT_EQ(slider.Value(), 0);
    slider.Press();
    Ticks(50);
    EXPECT_EQ(actedAt.size(), 2u) << "a new hold acts again";
}

// A step that stops between 99 and 100 would act there and again at 100.
TEST_F(HoldTest, AnySpeedActsOncePerHoldAtTheMaximum) {
    // At 0.6 a tick, 166 ticks reach 99.6 and would act there, then again at 100 one tick later;
    // the expected list allows the 100 alone.
    for (float speed : {0.6f, 0.4f, 2.2f, 3.0f, 7.0f, 1.5f, 0.3f, 150.0f}) {
        hold->speed = speed;
        actedAt.clear();
        slider.Press();
        // Enough ticks to fill the bar, with some to spare in which a second action would show:
        // 186 at speed 0.6, where 167 fill it.
        Ticks(static_cast<int>(100 / speed) + 20);
        EXPECT_EQ(actedAt, (std::vector<float>{100})) << "speed " << speed;
        slider.Release();
        Ticks(1);
    }
}

TEST_F(HoldTest, EarlyReleaseEmptiesTheSliderWithoutActing) {
    slider.Press();
    Ticks(30);
    EXPECT_FLOAT_EQ(slider.Value(), 60);
    slider.Release();
    EXPECT_FALSE(hold->touch);
    Ticks(1);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_TRUE(actedAt.empty());
}

TEST_F(HoldTest, ActionThatEmptiesTheSliderNeedsANewPress) {
    slider.onValueChanged.push_back([this](float value) {
        if (value > 99) {
            slider.SetValue(0);
            hold->touch = false;
        }
    });
    slider.Press();
    // 200 ticks could fill the bar four times at 50 ticks each. The action has cleared touch, so
    // the bar stays at 0 although the slider was never released.
    Ticks(200);
    EXPECT_EQ(actedAt.size(), 1u);
    EXPECT_EQ(slider.Value(), 0);
}

TEST_F(GameFixture, PressedButtonShrinksAndComesBack) {
    auto& button = engine.ActiveScene()->Add<Button>("Button");
    // Two unequal scales show that each axis shrinks to 0.9 of its own value and returns to that
    // value, not to 1.
    button.scaleX = 2;
    button.scaleY = 1;
    button.Add<ButtonController>();
    Ticks(1);
    button.Press();
    EXPECT_FLOAT_EQ(button.scaleX, 1.8f);
    EXPECT_FLOAT_EQ(button.scaleY, 0.9f);
    button.Release();
    EXPECT_FLOAT_EQ(button.scaleX, 2);
    EXPECT_FLOAT_EQ(button.scaleY, 1);
}

class TabTest : public GameFixture {
protected:
    TabTest() { AddSound("Sounds", "Кнопка0"); }
    Button& TabButton(const std::string& tabName) {
        auto& button = engine.ActiveScene()->Add<Button>(tabName);
        button.Add<Image>("Image");
        return button;
    }
    float Alpha(Button& button) { return button.Find<Image>("Image")->color.a; }
    Node& Panel(const std::string& panelName) { return engine.ActiveScene()->Add<Node>(panelName); }
};

TEST_F(TabTest, OpeningATabHidesTheGroupAndMarksTheChosenTab) {
    Node& journal = Panel("JournalPanel");
    Node& map = Panel("MapPanel");
    map.SetActive(false);
    Button& journalTab = TabButton("JournalTab");
    Button& mapTab = TabButton("MapTab");
    // Both tabs get the same full lists, their own button and panel included. A click must still
    // leave its own panel shown and its own button at alpha 0.5, with the other back at 1.
    std::vector<Ref<Button>> buttons{journalTab, mapTab};
    std::vector<Ref<Node>> panels{journal, map};
    AddTab(journalTab, journal, buttons, panels);
    AddTab(mapTab, map, buttons, panels);

    mapTab.Click();
    EXPECT_FALSE(journal.ActiveSelf());
    EXPECT_TRUE(map.ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(mapTab), 0.5f);
    EXPECT_FLOAT_EQ(Alpha(journalTab), 1);

    journalTab.Click();
    EXPECT_TRUE(journal.ActiveSelf());
    EXPECT_FALSE(map.ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(mapTab), 1);
    EXPECT_FLOAT_EQ(Alpha(journalTab), 0.5f);
    EXPECT_EQ(Played(), (Strings{"Кнопка0", "Кнопка0"}));
}

TEST_F(TabTest, TabWithoutButtonsStillSwitchesPanelsAndClicks) {
    Node& shown = Panel("Shown");
    Node& chosen = Panel("Chosen");
    chosen.SetActive(false);
    Button& tab = TabButton("Tab");
    // The list of buttons is empty and the list of panels leaves out the chosen one; the tab must
    // still hide the listed panel and show its own.
    AddTab(tab, chosen, {}, {shown});
    tab.Click();
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_TRUE(chosen.ActiveSelf());
    EXPECT_EQ(Played(), (Strings{"Кнопка0"}));
}

TEST_F(GameFixture, FixedLabelsShowEnglishOnlyWhenTheyStartInEnglish) {
    Label& russian = AddTranslatedLabel(*engine.ActiveScene(), "Ru", "Привет", "Hello");
    Ticks(1);
    EXPECT_EQ(russian.text, "Привет");
    Hero::data.language = "ENG";
    Ticks(1);
    EXPECT_EQ(russian.text, "Привет") << "the check runs once, when the label starts";

    Label& english = AddTranslatedLabel(*engine.ActiveScene(), "En", "Привет", "Hello");
    Ticks(1);
    EXPECT_EQ(english.text, "Hello");
}

TEST_F(GameFixture, BackgroundScrollsOnceEveryHundredSecondsAndIsPutBack) {
    auto& background = engine.ActiveScene()->Add<ScrollingBackground>("Background");
    background.offsetX = 0.25f;
    background.offsetY = 0.75f;
    auto scrollNode = std::make_unique<Scroll>();
    scrollNode->firstBG = background;
    scrollNode->projectMode = Scroll::ProjectMode::moveY;
    auto& scroll = static_cast<Scroll&>(engine.ActiveScene()->AddChild(std::move(scrollNode)));

    // Stops one fixed step short of 50 s so that the tick lands on it. The offset is then 50 / 100
    // = 0.5, counted from the clock and not added to the 0.75 it had.
    clock.Advance(50 - clock.now / 1e6 - Engine::kFixedDelta);
    Ticks(1);
    EXPECT_EQ(background.drawOrder, -200);
    EXPECT_NEAR(background.offsetY, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(background.offsetX, 0.25f);
    clock.Advance(50 - Engine::kFixedDelta);
    Ticks(1);
    // After a full turn the offset may sit just below 1 or just above 0. Adding a half before the
    // remainder brings both near 0.5: 0.9999 gives 0.4999 and 0.0001 gives 0.5001.
    EXPECT_NEAR(std::fmod(background.offsetY + 0.5f, 1.0f), 0.5f, 1e-4) << "a full turn";

    scroll.SetActive(false);
    EXPECT_FLOAT_EQ(background.offsetX, 0.25f);
    EXPECT_FLOAT_EQ(background.offsetY, 0.75f);
}

}  // namespace
