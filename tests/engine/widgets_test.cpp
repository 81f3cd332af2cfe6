/*
 * Drives the widgets from outside by setting values and sending gestures, then compares what the
 * handlers heard with what the widget holds. Some slider and input field tests build the widget
 * alone, while the rest use the engine fixture, because being shown, being destroyed or moving
 * with time depends on the scene or the clock. Several tables run against the same widgets from
 * row to row, so a row starts from the state the one before it left and the order of rows matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/probe.h"
#include "engine/shown_changes.h"
#include "engine/widgets/animated_value.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/popup_canvas.h"
#include "engine/widgets/slider.h"

namespace {

using WidgetTest = EngineTest;

TEST(SliderTest, KeepsItsValueInRangeAndNotifiesRealChangesOnly) {
    Slider slider("ExploreSlider");
    slider.maxValue = 100;
    std::vector<float> heard;
    slider.onValueChanged.push_back([&](float value) { heard.push_back(value); });
    // NaN fails every ordered comparison and is unequal even to itself, so a plain clamp or a
    // did-it-change test can let it through. Its row expects 0 and, as the value was already 0, no
    // notification.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float set;
        float kept;
        std::vector<float> heard;  // all notifications so far
    };
    // The rows share one slider and one list. 150 is cut to 100 and heard as 100, the value kept
    // and not the one asked for; 101 is then cut to the same 100, so the list stays as it was.
    std::vector<Case> cases = {
        {5, 5, {5}},
        {5, 5, {5}},            // the same value: no notification
        {150, 100, {5, 100}},   // above the maximum
        {101, 100, {5, 100}},   // still the maximum: nothing changes
        {-3, 0, {5, 100, 0}},   // below the minimum
        {nan, 0, {5, 100, 0}},  // not a number reads as the minimum
        {99.5f, 99.5f, {5, 100, 0, 99.5f}},
    };
    for (const auto& c : cases) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.Value(), c.kept) << c.set;
        EXPECT_EQ(heard, c.heard) << c.set;
    }
}

TEST(SliderTest, MovingTheLimitsKeepsTheValueWithinThem) {
    Slider bar("enemySlider");
    bar.maxValue = 100;
    bar.SetValue(80);
    int heard = 0;
    bar.onValueChanged.push_back([&](float) { ++heard; });
    // 80 is above the new maximum, so the value reads 50. Neither this move nor the SetValue(60)
    // after it, which is also cut to 50, reaches the handler: the count is still 0 below.
    bar.maxValue = 50;  // a weaker enemy's health bar
    EXPECT_EQ(bar.Value(), 50);
    bar.SetValue(60);  // still shows 50: no change to hear
    EXPECT_EQ(heard, 0);
    bar.SetValue(40);
    EXPECT_EQ(heard, 1);
    // The lower limit works the same way: 40 is now below the range and reads as 45.
    bar.minValue = 45;
    EXPECT_EQ(bar.Value(), 45);
}

TEST(SliderTest, CopyTakesTheRangeAndValueButNotTheHandlers) {
    Slider slider("s");
    slider.minValue = 1;
    slider.maxValue = 10;
    slider.SetValue(7);
    slider.interactable = false;
    // Added after SetValue(7), so the template's own setting does not set it off.
    slider.onValueChanged.push_back([](float) { FAIL() << "the template's handler ran"; });
    Slider copy(slider);
    EXPECT_EQ(copy.minValue, 1);
    EXPECT_EQ(copy.maxValue, 10);
    EXPECT_EQ(copy.Value(), 7);
    EXPECT_FALSE(copy.interactable);
    EXPECT_TRUE(copy.onValueChanged.empty());
    // A real change, from 7 to 3 inside 1..10, which would run the failing handler if the copy had
    // taken it over.
    copy.SetValue(3);
}

TEST_F(WidgetTest, ButtonHandlersAddedAtRunTimeRunInOrder) {
    Button& button = scene().Add<Button>("Attack");
    std::vector<std::string> ran;
    button.AddListener([&] { ran.push_back("first"); });
    button.AddListener([&] {
        ran.push_back("second");
        // Adds to the button's handlers while Click is still going through them. The size is 2
        // here only on the first click; on the second it is already 4, so just one handler is
        // added.
        if (ran.size() == 2) button.AddListener([&] { ran.push_back("added"); });
    });
    button.Click();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));  // the new one waits
    button.Click();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "first", "second", "added"}));

    Button copy(button);
    EXPECT_TRUE(copy.onClick.empty());  // a copy wires its own
}

TEST_F(WidgetTest, GesturesNeedAShownInteractableWidgetButReleasesAlwaysComeThrough) {
    Node& panel = scene().Add<Node>("panel");
    Button& button = panel.Add<Button>("button");
    Slider& slider = panel.Add<Slider>("slider");
    std::vector<std::string> heard;
    button.onPress.push_back([&] { heard.push_back("button press"); });
    button.onRelease.push_back([&] { heard.push_back("button release"); });
    button.onClick.push_back([&] { heard.push_back("button click"); });
    slider.onPress.push_back([&] { heard.push_back("slider press"); });
    slider.onRelease.push_back([&] { heard.push_back("slider release"); });
    struct Case {
        bool interactable;
        bool shown;
        std::vector<std::string> heard;
    };
    // Press and click need both flags, but releases are heard in every row. A widget disabled or
    // hidden between press and release therefore still learns that the press has ended.
    std::vector<Case> cases = {
        {true,
         true,
         {"button press", "button release", "button click", "slider press", "slider release"}},
        {false, true, {"button release", "slider release"}},
        {true, false, {"button release", "slider release"}},
    };
    for (const auto& c : cases) {
        button.interactable = slider.interactable = c.interactable;
        // Only the parent is switched. The button and slider keep their own active state, so the
        // third row shows that a gesture depends on the nodes above the widget too.
        panel.SetActive(c.shown);
        heard.clear();
        button.Press();
        button.Release();
        button.Click();
        slider.Press();
        slider.Release();
        EXPECT_EQ(heard, c.heard) << c.interactable << c.shown;
    }
}

TEST_F(WidgetTest, ShownPopupsComeInDrawingOrderWithTheirCloseControl) {
    auto popup = [&](const char* name, int order, Node& parent) -> PopupCanvas& {
        auto& canvas = parent.Add<PopupCanvas>(name);
        canvas.sortingOrder = order;
        return canvas;
    };
    PopupCanvas& high = popup("High", 5, scene());
    popup("LowFirst", -3, scene());
    PopupCanvas& lowSecond = popup("LowSecond", -3, scene());
    popup("Hidden", 9, scene()).SetActive(false);
    popup("Gone", 9, scene());
    // No frame runs in this test, so destroyed nodes have not been cleared away yet. ShownPopups
    // has to leave them out itself, along with popups below them, such as UnderGoing.
    Destroy(scene().Find("Gone"));
    auto& panel = scene().Add<Node>("Panel");
    popup("Nested", 0, panel);
    auto& going = scene().Add<Node>("Going");
    popup("UnderGoing", 1, going);
    Destroy(&going);
    PopupCanvas elsewhere("Elsewhere");  // in no scene
    // The copy takes over the sorting order 5 and is added at the end of the scene, so it ties
    // with High and comes after it.
    Instantiate(high, &scene()).name = "Copy";

    std::vector<std::string> names;
    for (const PopupCanvas* shown : ShownPopups(scene()))
        names.push_back(shown->name);
    // The orders run -3, -3, 0, 5, 5, with ties in tree order. Hidden and Gone have order 9 and
    // would stand last if they were let in.
    EXPECT_EQ(names, (std::vector<std::string>{"LowFirst", "LowSecond", "Nested", "High", "Copy"}));
    panel.SetActive(false);
    // Hiding the panel takes away Nested alone, which leaves four of the five.
    EXPECT_EQ(ShownPopups(scene()).size(), 4u);

    high.Add<Button>("Use");
    // The close control sits one level down and after another button, so taking the first button
    // or looking at direct children only would miss it.
    high.Add<Node>("Buttons").Add<Button>("Close");
    EXPECT_EQ(CloseButton(high), high.Find<Button>("Buttons/Close"));
    // Close itself stays active, but with its parent hidden it does not count as a close control.
    // LowSecond has no buttons at all and gives null as well.
    high.Find("Buttons")->SetActive(false);
    EXPECT_EQ(CloseButton(high), nullptr);
    EXPECT_EQ(CloseButton(lowSecond), nullptr);
}

TEST(InputFieldTest, TextIsCutToTheLimitInCharacters) {
    struct Case {
        int limit;
        std::string typed;
        std::string kept;
    };
    // A limit of 0 means no limit. Cyrillic letters take two bytes each in UTF-8, so a limit of 5
    // counted in bytes would end in the middle of the third letter. In the row with the four-byte
    // character, two characters make five bytes.
    std::vector<Case> cases = {
        {0, "Мирон Петров", "Мирон Петров"},
        {5, "Мирон Петров", "Мирон"},
        {5, "Мирон", "Мирон"},
        {3, "abcdef", "abc"},
        {2, "a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80"},  // a four-byte character whole
        {4, "", ""},
    };
    for (const auto& c : cases) {
        InputField field("NameInput");
        field.characterLimit = c.limit;
        field.SetText(c.typed);
        EXPECT_EQ(field.text, c.kept) << c.limit << " " << c.typed;
    }
}

TEST(InputFieldTest, NotifiesChangesAndTheEndOfEditing) {
    InputField field("NameInput");
    field.characterLimit = 3;
    std::vector<std::string> heard;
    field.onValueChanged.push_back([&](const std::string& text) { heard.push_back(text); });
    field.onEndEdit.push_back([&](const std::string& text) { heard.push_back("end " + text); });
    field.SetText("ab");
    field.SetText("ab");
    field.SetText("abcd");
    field.SetText("abce");  // cut to the same text: no change
    field.EndEdit();
    // Four calls give two change notifications: the repeated "ab" is silent, and "abcd" is heard
    // as the cut "abc". EndEdit then reports the text as kept, even though the last call changed
    // nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"ab", "abc", "end abc"}));
}

TEST_F(WidgetTest, AnimatedValueLoopsAtItsSpeed) {
    AnimatedValue& sway = scene().Add<AnimatedValue>("pin");
    struct Step {
        float speed;
        int frames;  // of 0.02 s
        double position;
    };
    // Positions carry over between rows. Ten frames of 0.02 s at speed 1 give 0.2; ten at speed 2
    // add 0.4, making 0.6; fifteen more add 0.6, and 1.2 wraps to 0.2. Going back by 0.5 gives
    // -0.3, which wraps to 0.7.
    std::vector<Step> steps = {
        {1, 10, 0.2},   // a fifth of the one-second loop
        {2, 10, 0.6},   // twice as fast
        {2, 15, 0.2},   // wrapped round
        {0, 30, 0.2},   // stopped
        {-1, 25, 0.7},  // backwards, wrapped below zero
    };
    for (const auto& step : steps) {
        sway.speed = step.speed;
        for (int i = 0; i < step.frames; ++i)
            engine.StepTick(clock);
        // The position is a sum of many small steps, so it is compared with a tolerance. The range
        // is half open: a full loop must read as 0 and not as 1.
        EXPECT_NEAR(sway.position, step.position, 1e-6) << step.speed;
        EXPECT_GE(sway.position, 0);
        EXPECT_LT(sway.position, 1);
    }
}

// Front ends skip drawing while the count stands still, so a value set again must not move
// it, and every real change must.
TEST_F(WidgetTest, OnlyARealChangeOfWhatShowsIsCounted) {
    Label& label = scene().Add<Label>("Label", "Health 100");
    Image& image = scene().Add<Image>("Icon");
    Slider& slider = scene().Add<Slider>("Slider");
    slider.maxValue = 100;
    Button& button = scene().Add<Button>("Button");
    Node& panel = scene().Add<Node>("Panel");
    Picture knife{"Image/Оружие/Нож", true, "assets/Image/Оружие/Нож.png"};
    // Same path as the knife but not found and without a file, so comparing paths alone would miss
    // the change between them.
    Picture missing{"Image/Оружие/Нож", false, {}};
    struct Case {
        const char* name;
        std::function<void()> change;
        bool counted;
    };
    // The rows build on each other. Setting 400 is cut to 100, which still moves the slider from
    // 40 and counts; 500 is cut to the same 100 and does not.
    std::vector<Case> cases = {
        {"the same text", [&] { label.SetText("Health 100"); }, false},
        {"a new text", [&] { label.SetText("Health 90"); }, true},
        {"a new colour", [&] { label.SetColor(Color::FromBytes(255, 0, 0)); }, true},
        {"the same colour", [&] { label.SetColor(Color::FromBytes(255, 0, 0)); }, false},
        {"a picture", [&] { image.SetPicture(knife); }, true},
        {"the same picture", [&] { image.SetPicture(knife); }, false},
        {"the same path, not found", [&] { image.SetPicture(missing); }, true},
        {"an icon tint", [&] { image.SetColor(Color::FromBytes(0, 0, 255)); }, true},
        {"a slider value", [&] { slider.SetValue(40); }, true},
        {"the same value", [&] { slider.SetValue(40); }, false},
        {"a value clamped to the one shown", [&] { slider.SetValue(400); }, true},
        {"above the top again", [&] { slider.SetValue(500); }, false},
        {"a slider made fixed", [&] { slider.SetInteractable(false); }, true},
        {"fixed again", [&] { slider.SetInteractable(false); }, false},
        {"a button dimmed", [&] { button.SetInteractable(false); }, true},
        {"dimmed again", [&] { button.SetInteractable(false); }, false},
        {"a button lit", [&] { button.SetInteractable(true); }, true},
        {"a panel hidden", [&] { panel.SetActive(false); }, true},
        {"hidden again", [&] { panel.SetActive(false); }, false},
        {"a node added", [&] { panel.Add<Label>("Line", "x"); }, true},
        {"a node destroyed", [&] { Destroy(&label); }, true},
        {"destroyed again", [&] { Destroy(&label); }, false},
    };
    // No frame runs between rows, so the label is still there for the second Destroy. The count is
    // read afresh before each change, which keeps the setup and earlier rows out of the result.
    // How far it moves is left open; only whether it moves is checked.
    for (const auto& c : cases) {
        uint64_t before = ShownChanges::Count();
        c.change();
        EXPECT_EQ(ShownChanges::Count() != before, c.counted) << c.name;
    }
    EXPECT_EQ(image.picture, missing);
    EXPECT_EQ(slider.Value(), 100);
}

}  // namespace
