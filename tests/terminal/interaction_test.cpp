#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/store/memory_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/popup_canvas.h"
#include "engine/widgets/slider.h"
#include "engine_services/flaky_store.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/input/front_end_texts.h"
#include "frontends/terminal/input/interaction.h"

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 24;

struct Counts {
    int press = 0;
    int release = 0;
    int click = 0;
};

class InteractionTest : public ::testing::Test {
protected:
    VirtualClock clock;
    Engine engine{clock};
    Interaction ui{[this](std::function<void()> input) { engine.PostInput(std::move(input)); },
                   clock};

    Scene& scene() { return *engine.ActiveScene(); }

    Button& AddButton(Node& parent, const std::string& name, Counts& counts) {
        auto& button = parent.Add<Button>(name);
        button.Add<Label>("Label", name);
        button.onPress.push_back([&counts] { ++counts.press; });
        button.onRelease.push_back([&counts] { ++counts.release; });
        button.AddListener([&counts] { ++counts.click; });
        return button;
    }

    Slider& AddSlider(Node& parent, Counts& counts) {
        auto& slider = parent.Add<Slider>("Hold");
        slider.maxValue = 100;
        slider.onPress.push_back([&counts] { ++counts.press; });
        slider.onRelease.push_back([&counts] { ++counts.release; });
        return slider;
    }

    // One engine frame (which runs the input posted so far), then a new layout.
    void Frame() {
        engine.StepTick(clock);
        ui.Sync(BuildLayout(scene(), kWidth, kHeight, ui.ExtraPopups()));
    }
    void Press(Key key, KeyAction action = KeyAction::Press, const std::string& text = {}) {
        ui.Handle(KeyEvent{key, action, text});
        Frame();
    }
    void Type(const std::string& text, KeyAction action = KeyAction::Press) {
        Press(Key::Text, action, text);
    }
    // The screen cell in the middle of a widget's first row.
    std::pair<int, int> Where(const Node& node) {
        Layout layout = BuildLayout(scene(), kWidth, kHeight, ui.ExtraPopups());
        for (const Layer& layer : layout.layers) {
            for (const Target& target : layer.targets) {
                if (target.node.GetNode() == &node) {
                    return {layer.viewport.x + target.rect.x + target.rect.w / 2,
                            layer.viewport.y + target.rect.y};
                }
            }
        }
        ADD_FAILURE() << "no target for " << node.name;
        return {0, 0};
    }
    void Mouse(MouseEvent::Kind kind, std::pair<int, int> at) {
        ui.Handle(MouseEvent{kind, 0, at.first, at.second});
        Frame();
    }
    Node* Focus() { return ui.State().focus.GetNode(); }
    std::string Status() {
        std::string line;
        for (const KeyHint& hint : ui.State().status)
            line += hint.text + " · ";
        return line;
    }
};

TEST_F(InteractionTest, KeyboardMovesFocusAndEnterClicks) {
    Counts first, second, below;
    auto& row = scene().Add<Row>("Row");
    auto& a = AddButton(row, "First", first);
    auto& b = AddButton(row, "Second", second);
    auto& c = AddButton(scene(), "Below", below);
    Frame();
    EXPECT_EQ(Focus(), &a);
    Press(Key::Right);
    EXPECT_EQ(Focus(), &b);
    Press(Key::Down);
    EXPECT_EQ(Focus(), &c);
    Press(Key::Tab);
    EXPECT_EQ(Focus(), &a);  // Tab wraps round
    Press(Key::BackTab);
    EXPECT_EQ(Focus(), &c);
    Press(Key::Up);
    Press(Key::Right);
    EXPECT_EQ(Focus(), &b);
    Press(Key::Enter);
    Type(" ");
    EXPECT_EQ(second.click, 2);
    EXPECT_EQ(second.press, 2);
    EXPECT_EQ(second.release, 2);
    // A held key repeating does not click again.
    Press(Key::Enter, KeyAction::Repeat);
    EXPECT_EQ(second.click, 2);
    EXPECT_EQ(first.click + below.click, 0);
}

TEST_F(InteractionTest, ArrowsStepIntoAGridOfNarrowButtonsUnderWideOnes) {
    Counts counts;
    auto& worn = scene().Add<Row>("Worn");
    auto& weapon = AddButton(worn, "Оружие: Самопал", counts);
    AddButton(worn, "Шлем: Вязаная шапка", counts);
    auto& grid = scene().Add<Grid>("Cells");
    grid.columns = 5;
    std::vector<Button*> cells;
    for (int i = 0; i < 10; ++i)
        cells.push_back(&AddButton(grid, "—", counts));
    auto& sort = AddButton(scene(), "Сортировать", counts);
    Frame();
    ASSERT_EQ(Focus(), &weapon);
    Press(Key::Down);
    EXPECT_EQ(Focus(), cells[0]);
    Press(Key::Down);
    EXPECT_EQ(Focus(), cells[5]);
    Press(Key::Right);
    EXPECT_EQ(Focus(), cells[6]);
    Press(Key::Down);
    EXPECT_EQ(Focus(), &sort);
    Press(Key::Up);
    EXPECT_EQ(Focus(), cells[5]) << "Up from Sort goes back into the grid, not past it";
    Press(Key::Up);
    Press(Key::Up);
    EXPECT_EQ(Focus(), &weapon);
}

TEST_F(InteractionTest, FocusThatGoesAwayMovesToTheNearestWidget) {
    Counts counts;
    AddButton(scene(), "Top", counts);
    for (int i = 0; i < 30; ++i)
        scene().Add<Label>("Line" + std::to_string(i), "line");
    auto& panel = scene().Add<Column>("Panel");
    auto& inside = AddButton(panel, "Inside", counts);
    auto& after = AddButton(scene(), "After", counts);
    Frame();
    Press(Key::Tab);
    EXPECT_EQ(Focus(), &inside);
    int scroll = ui.State().screenScroll;
    EXPECT_GT(scroll, 0);
    panel.SetActive(false);
    Frame();
    EXPECT_EQ(Focus(), &after);
    EXPECT_EQ(ui.State().screenScroll, scroll);
}

TEST_F(InteractionTest, MouseClickIsPressAndReleaseOverTheButton) {
    Counts counts;
    auto& row = scene().Add<Row>("Row");
    Counts other;
    AddButton(row, "Other", other);
    auto& button = AddButton(row, "Target", counts);
    Frame();
    Mouse(MouseEvent::Press, Where(button));
    EXPECT_EQ(counts.press, 1);
    EXPECT_EQ(Focus(), &button);
    Mouse(MouseEvent::Release, Where(button));
    EXPECT_EQ(counts.release, 1);
    EXPECT_EQ(counts.click, 1);
    // Dragged off before letting go: released, not clicked.
    Mouse(MouseEvent::Press, Where(button));
    Mouse(MouseEvent::Release, {kWidth - 1, kHeight - 3});
    EXPECT_EQ(counts.release, 2);
    EXPECT_EQ(counts.click, 1);
    EXPECT_EQ(other.press, 0);
}

TEST_F(InteractionTest, MouseHoldsASliderUntilReleasedAnywhere) {
    Counts counts;
    auto& slider = AddSlider(scene(), counts);
    Frame();
    Mouse(MouseEvent::Press, Where(slider));
    EXPECT_EQ(counts.press, 1);
    EXPECT_EQ(ui.State().held.GetNode(), &slider);
    // The game emptying the slider does not end a mouse hold: the finger is still down.
    slider.SetValue(100);
    Frame();
    slider.SetValue(0);
    Frame();
    EXPECT_EQ(counts.release, 0);
    Mouse(MouseEvent::Release, {0, kHeight - 3});
    EXPECT_EQ(counts.release, 1);
    EXPECT_FALSE(ui.State().held);
    // A terminal shrunk too small mid-hold lets go: the release could not be seen.
    Mouse(MouseEvent::Press, Where(slider));
    ui.Sync(BuildLayout(scene(), 10, 5));
    Frame();
    EXPECT_EQ(counts.release, 2);
}

TEST_F(InteractionTest, KeyHoldsASliderWhileDownWhenTheTerminalReportsReleases) {
    Counts counts;
    AddSlider(scene(), counts);
    Frame();
    ui.Handle(KeyboardFlags{27});
    EXPECT_TRUE(ui.KeyReleases());
    Type(" ");
    Type(" ", KeyAction::Repeat);
    Type(" ", KeyAction::Repeat);
    EXPECT_EQ(counts.press, 1);
    EXPECT_EQ(counts.release, 0);
    Type(" ", KeyAction::Release);
    EXPECT_EQ(counts.release, 1);
    Press(Key::Enter);
    Press(Key::Enter, KeyAction::Release);
    EXPECT_EQ(counts.press, 2);
    EXPECT_EQ(counts.release, 2);
}

TEST_F(InteractionTest, WithoutReleasesAKeyLatchesTheHold) {
    Counts counts;
    auto& slider = AddSlider(scene(), counts);
    Counts button;
    AddButton(scene(), "Next", button);
    ui.SetWording(Wording::Russian);
    Frame();
    EXPECT_NE(Status().find("Пробел"), std::string::npos);  // the keys are shown
    Type(" ");
    EXPECT_EQ(counts.press, 1);
    clock.Advance(1);
    Type(" ");  // a second press, a while later, lets go
    EXPECT_EQ(counts.release, 1);
    // The action emptying the slider ends the latch, as a fresh press is needed, and the
    // line says that the next key starts all over rather than letting go.
    EXPECT_NE(Status().find("Пробел/Enter — взяться"), std::string::npos) << Status();
    Press(Key::Enter);
    EXPECT_NE(Status().find("Держу… Пробел/Enter — отпустить"), std::string::npos) << Status();
    slider.SetValue(100);
    Frame();
    slider.SetValue(0);
    Frame();
    Frame();  // the release goes out with the next frame
    EXPECT_EQ(counts.release, 2);
    EXPECT_FALSE(ui.State().held);
    EXPECT_NE(Status().find("Готово. Пробел/Enter — ещё раз сначала"), std::string::npos)
        << Status();
    EXPECT_EQ(Status().find("отпустить"), std::string::npos) << Status();
    // Moving the focus away lets go too (a fresh press, a moment later).
    clock.Advance(1);
    Press(Key::Enter);
    Press(Key::Tab);
    EXPECT_EQ(counts.release, 3);
    EXPECT_EQ(counts.press, 3);
    // So does Ctrl+Z: while the game is stopped no key can come up.
    Press(Key::Tab);
    Press(Key::Enter);
    EXPECT_FALSE(ui.TakeSuspend());
    Press(Key::Suspend);
    EXPECT_TRUE(ui.TakeSuspend());
    EXPECT_FALSE(ui.TakeSuspend()) << "once per Ctrl+Z";
    EXPECT_EQ(counts.release, 4);
}

TEST_F(InteractionTest, WithoutReleasesAKeyHeldDownHoldsWhileItRepeats) {
    Counts counts;
    AddSlider(scene(), counts);
    Frame();
    Type(" ");
    // The terminal's auto-repeat: a first repeat after half a second, then every 40 ms.
    clock.Advance(0.5);
    for (int i = 0; i < 25; ++i) {
        Type(" ");
        clock.Advance(0.02);
    }
    EXPECT_EQ(counts.press, 1);
    EXPECT_EQ(counts.release, 0);
    // The key comes up: the repeats stop, and the hold ends soon after.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(counts.release, 1);
    EXPECT_FALSE(ui.State().held);
}

TEST_F(InteractionTest, WithTapToActOnePressOrClickStartsABarAndTheNextStopsIt) {
    bool tap = true;
    Inspect::Register("tapToAct", [&tap] { return std::string(tap ? "true" : "false"); });
    for (bool releases : {true, false}) {
        SCOPED_TRACE(releases ? "the terminal reports releases" : "it does not");
        Counts counts;
        auto& slider = AddSlider(scene(), counts);
        ui.SetWording(Wording::English);
        ui.Handle(KeyboardFlags{releases ? 27 : 0});
        Frame();
        EXPECT_NE(Status().find("Space/Enter: take hold"), std::string::npos) << Status();
        // The key comes up and the bar goes on filling; a second press stops it.
        Type(" ");
        if (releases) Type(" ", KeyAction::Release);
        for (int i = 0; i < 20; ++i)
            Frame();
        EXPECT_EQ(counts.release, 0);
        EXPECT_EQ(ui.State().held.GetNode(), &slider);
        clock.Advance(1);
        Type(" ");
        EXPECT_EQ(counts.press, 1);
        EXPECT_EQ(counts.release, 1);
        // A click starts it, the mouse coming up does not stop it, its action does.
        Mouse(MouseEvent::Press, Where(slider));
        Mouse(MouseEvent::Release, Where(slider));
        EXPECT_EQ(counts.press, 2);
        EXPECT_EQ(ui.State().held.GetNode(), &slider);
        slider.SetValue(100);
        Frame();
        slider.SetValue(0);
        Frame();
        Frame();
        EXPECT_EQ(counts.release, 2);
        // A second click stops it.
        Mouse(MouseEvent::Press, Where(slider));
        Mouse(MouseEvent::Release, Where(slider));
        Mouse(MouseEvent::Press, Where(slider));
        EXPECT_EQ(counts.press, 3);
        EXPECT_EQ(counts.release, 3);
        EXPECT_FALSE(ui.State().held);
        Destroy(&slider);
        Frame();
    }
    // Turned off in the game: the mouse holds only while down again.
    tap = false;
    Counts counts;
    auto& slider = AddSlider(scene(), counts);
    Frame();
    Mouse(MouseEvent::Press, Where(slider));
    Mouse(MouseEvent::Release, Where(slider));
    EXPECT_EQ(counts.release, 1);
    Inspect::Unregister("tapToAct");
}

TEST_F(InteractionTest, TopmostPopupTakesInputAndEscClosesIt) {
    Counts screen, close, low;
    auto& back = AddButton(scene(), "Back", screen);
    auto& under = scene().Add<PopupCanvas>("Under");
    under.sortingOrder = -1;
    AddButton(under, "Close", low);
    auto& popup = scene().Add<PopupCanvas>("Popup");
    popup.Add<Label>("Title", "Note");
    auto& closeButton = AddButton(popup, "Close", close);
    closeButton.AddListener([&popup] { Destroy(&popup); });
    Frame();
    EXPECT_EQ(Focus(), &closeButton);
    // The screen and the popup below are out of reach.
    Mouse(MouseEvent::Press, {0, 0});
    Mouse(MouseEvent::Release, {0, 0});
    EXPECT_EQ(screen.press, 0);
    Press(Key::Escape);
    EXPECT_EQ(close.click, 1);
    EXPECT_EQ(low.click, 0);
    Frame();
    // Now the lower popup is on top; closing it gives the screen its focus back.
    Press(Key::Escape);
    EXPECT_EQ(low.click, 1);
    under.SetActive(false);
    Frame();
    EXPECT_EQ(Focus(), &back);
}

TEST_F(InteractionTest, LongPopupOpensAtItsTopAndScrolls) {
    auto& popup = scene().Add<PopupCanvas>("Popup");
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "line\n";
    popup.Add<Label>("Text", text);
    Counts close;
    auto& button = AddButton(popup, "Close", close);
    Frame();
    EXPECT_EQ(Focus(), &button);
    EXPECT_EQ(ui.State().popupScroll, 0);
    Press(Key::PageDown);
    EXPECT_GT(ui.State().popupScroll, 0);
    Press(Key::End);
    Press(Key::Home);
    EXPECT_EQ(ui.State().popupScroll, 0);
    Press(Key::Tab);  // moving the focus brings it into view
    EXPECT_GT(ui.State().popupScroll, 40);
}

TEST_F(InteractionTest, ClosingAPopupGivesBackTheFocusAndANewSceneStartsAtItsTop) {
    Counts counts;
    auto build = [this, &counts](Scene& scene) {
        auto& row = scene.Add<Row>("Row");
        AddButton(row, "Left", counts);
        AddButton(row, "Right", counts);
    };
    engine.RegisterScene("Next", build);
    build(scene());
    Frame();
    Press(Key::Right);
    Node* right = Focus();
    ASSERT_EQ(right->name, "Right");
    auto& popup = scene().Add<PopupCanvas>("Popup");
    AddButton(popup, "Close", counts).AddListener([&popup] { Destroy(&popup); });
    Frame();
    EXPECT_EQ(Focus()->name, "Close");
    Press(Key::Enter);
    Frame();
    EXPECT_EQ(Focus(), right);
    // The next scene has a button where the focus was; the focus still starts at the first.
    engine.LoadScene("Next");
    Frame();
    EXPECT_EQ(Focus()->name, "Left");
    // A scene with a hold-to-act bar opens on it, not on the button above it.
    engine.RegisterScene("Main", [this, &counts](Scene& scene) {
        AddButton(scene, "Sound off", counts);
        AddSlider(scene, counts);
    });
    engine.LoadScene("Main");
    Frame();
    EXPECT_EQ(Focus()->name, "Hold");
}

TEST_F(InteractionTest, QuitPromptAsksFirstCtrlCQuitsAtOnce) {
    Counts counts;
    AddButton(scene(), "Back", counts);
    Frame();
    Press(Key::Escape);
    ASSERT_EQ(ui.ExtraPopups().size(), 1u);
    EXPECT_NE(Status().find("Y"), std::string::npos);
    // The N key on the Russian layout types т: it stays; д (the L key) means nothing.
    Type("д");
    ASSERT_EQ(ui.ExtraPopups().size(), 1u);
    Type("т");
    EXPECT_TRUE(ui.ExtraPopups().empty());
    EXPECT_FALSE(ui.QuitRequested());
    Press(Key::F10);
    Press(Key::Enter);  // the prompt opens on "Stay"
    EXPECT_TRUE(ui.ExtraPopups().empty());
    EXPECT_FALSE(ui.QuitRequested());
    Press(Key::F10);
    Press(Key::Tab);
    Press(Key::Tab);
    Press(Key::Enter);  // round to "Stay" again
    EXPECT_TRUE(ui.ExtraPopups().empty());
    EXPECT_FALSE(ui.QuitRequested());
    Press(Key::F10);
    Press(Key::Tab);  // onto "Quit", then away with Esc
    Press(Key::Escape);
    Press(Key::F10);
    Press(Key::Enter);  // it opens on "Stay" again, not where the focus was left
    EXPECT_FALSE(ui.QuitRequested());
    Type("q");
    ASSERT_EQ(ui.ExtraPopups().size(), 1u);
    Press(Key::Escape);
    EXPECT_TRUE(ui.ExtraPopups().empty());
    Press(Key::F10);
    Type("y");
    EXPECT_TRUE(ui.QuitRequested());
    // The Y key on the Russian layout types н: it quits as the prompt says.
    Interaction russian{[this](std::function<void()> input) { engine.PostInput(std::move(input)); },
                        clock};
    russian.Sync(BuildLayout(scene(), kWidth, kHeight, russian.ExtraPopups()));
    russian.Handle(KeyEvent{Key::F10, KeyAction::Press, {}});
    russian.Handle(KeyEvent{Key::Text, KeyAction::Press, "н"});
    EXPECT_TRUE(russian.QuitRequested());

    Interaction other{[this](std::function<void()> input) { engine.PostInput(std::move(input)); },
                      clock};
    other.Handle(KeyEvent{Key::Interrupt, KeyAction::Press, {}});
    EXPECT_TRUE(other.QuitRequested());
    EXPECT_EQ(counts.click, 0);
}

// A popup that opens on a tab switch (the rating prompt) must not take keys the player typed
// for the tab before it was drawn; they were meant for the screen they saw.
TEST_F(InteractionTest, KeysTypedBeforeAPopupWasDrawnDoNotReachIt) {
    Counts tab, send, under;
    auto& tabButton = AddButton(scene(), "Tab", tab);
    AddButton(scene(), "Under", under);
    auto& popup = scene().Add<PopupCanvas>("Rate");
    AddButton(popup, "Send", send);
    popup.SetActive(false);
    Ref<PopupCanvas> prompt(popup);
    tabButton.AddListener([prompt] { prompt->SetActive(true); });
    Frame();
    ASSERT_EQ(Focus(), &tabButton);
    // Enter on the tab and three more in the same read: only the first acts.
    for (int i = 0; i < 4; ++i)
        ui.Handle(KeyEvent{Key::Enter, KeyAction::Press, {}});
    Frame();
    EXPECT_EQ(tab.click, 1);
    EXPECT_EQ(send.click, 0) << "the three Enters typed before the prompt showed are dropped";
    EXPECT_TRUE(ui.TakePopupOpened());
    // What the terminal had already read when it drew the popup is dropped too, but a
    // key coming up still lets go.
    ui.HandleTypedAhead(KeyEvent{Key::Enter, KeyAction::Press, {}});
    ui.HandleTypedAhead(KeyEvent{Key::Text, KeyAction::Press, "y"});
    Frame();
    EXPECT_EQ(send.click, 0);
    EXPECT_FALSE(ui.TakePopupOpened());
    // Once it shows, Enter is the player's answer to it.
    Press(Key::Enter);
    EXPECT_EQ(send.click, 1);
    EXPECT_EQ(under.click, 0);
}

TEST_F(InteractionTest, QuestionMarkAndF1ListTheKeysOfTheScreenInItsLanguage) {
    Counts counts;
    AddButton(scene(), "Back", counts);
    Frame();
    auto listText = [this] {
        std::vector<const Node*> popups = ui.ExtraPopups();
        const auto* text = popups.empty() ? nullptr : popups.back()->Find<Label>("Text");
        return text ? text->text : std::string();
    };
    // Before the language is chosen it says both.
    Type("?");
    ASSERT_EQ(ui.ExtraPopups().size(), 1u);
    EXPECT_NE(listText().find("выйти сразу / quit at once"), std::string::npos) << listText();
    Press(Key::Escape);
    EXPECT_TRUE(ui.ExtraPopups().empty()) << "Esc closes it";

    ui.SetWording(Wording::English);
    Press(Key::F1);
    EXPECT_NE(listText().find("quit at once"), std::string::npos);
    EXPECT_EQ(listText().find("сразу"), std::string::npos) << "no Russian for an English player";
    EXPECT_EQ(listText().find("on a bar"), std::string::npos) << "no bars on this screen";
    EXPECT_EQ(listText().find("letter"), std::string::npos) << "no button has a letter";
    Press(Key::F1);
    EXPECT_TRUE(ui.ExtraPopups().empty()) << "F1 again closes it";

    AddSlider(scene(), counts);
    AddButton(scene(), "Map", counts).keys = {"M", "m", "Ь", "ь"};
    Frame();
    Press(Key::F1);
    EXPECT_NE(listText().find("on a bar: take hold, again to let go"), std::string::npos)
        << listText();
    EXPECT_NE(listText().find("Underlined letter"), std::string::npos) << listText();
    Press(Key::Enter);  // its Close button has the focus
    Frame();
    EXPECT_TRUE(ui.ExtraPopups().empty());
    EXPECT_EQ(counts.click, 0);
}

TEST_F(InteractionTest, InputFieldTakesCyrillicLatinBackspaceAndEnter) {
    auto& input = scene().Add<InputField>("Name");
    input.characterLimit = 6;
    std::string ended;
    input.onEndEdit.push_back([&ended](const std::string& text) { ended = text; });
    Frame();
    for (const char* typed : {"В", "a", "с", " ", "я"})
        Type(typed);
    EXPECT_EQ(input.text, "Вaс я");
    Type("q");  // a letter like any other while typing
    EXPECT_TRUE(ui.ExtraPopups().empty());
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);
    EXPECT_EQ(input.text, "Вaс");
    for (const char* typed : {"ё", "ж", "з", "и"})
        Type(typed);
    EXPECT_EQ(input.text, "Вaсёжз");  // the field's own limit holds
    Press(Key::Enter);
    EXPECT_EQ(ended, "Вaсёжз");
}

// "Тимофей", Enter, 3 picks the third portrait rather than making "Тимофей3".
TEST_F(InteractionTest, EnterInATextFieldMovesTheFocusOn) {
    auto& input = scene().Add<InputField>("Name");
    Counts third;
    auto& portrait = AddButton(scene(), "Portrait3", third);
    portrait.keys = {"3"};
    Frame();
    ASSERT_EQ(Focus(), &input);
    Type("Тимофей");
    Press(Key::Enter);
    EXPECT_EQ(Focus(), &portrait);
    Type("3");
    EXPECT_EQ(input.text, "Тимофей");
    EXPECT_EQ(third.click, 1);
}

TEST_F(InteractionTest, ScrollingFollowsFocusAndTheKeys) {
    Counts top, bottom;
    auto& first = AddButton(scene(), "Top", top);
    for (int i = 0; i < 100; ++i)
        scene().Add<Label>("Line" + std::to_string(i), "line");
    auto& last = AddButton(scene(), "Bottom", bottom);
    Frame();
    EXPECT_EQ(ui.State().screenScroll, 0);
    Press(Key::Tab);
    EXPECT_EQ(Focus(), &last);
    const int bottomScroll = 102 - (kHeight - 1);
    EXPECT_EQ(ui.State().screenScroll, bottomScroll);
    Press(Key::PageUp);
    EXPECT_EQ(ui.State().screenScroll, bottomScroll - (kHeight - 2));
    ui.Handle(MouseEvent{MouseEvent::WheelUp, 0, 1, 1});
    Frame();
    EXPECT_EQ(ui.State().screenScroll, bottomScroll - (kHeight - 2) - 3);
    Press(Key::Tab);
    EXPECT_EQ(Focus(), &first);
    EXPECT_EQ(ui.State().screenScroll, 0);
}

// A button's keys press it on either keyboard layout, but only where it can be seen and
// touched: not while hidden, nor under a popup, nor while a field takes the typing.
TEST_F(InteractionTest, AButtonsKeyPressesItWhenItIsShownOnTop) {
    Counts map, other;
    auto& button = AddButton(scene(), "Map", map);
    button.keys = {"M", "m", "Ь", "ь"};
    AddButton(scene(), "Other", other);
    Frame();
    Type("m");
    Type("Ь");
    EXPECT_EQ(map.click, 2);
    EXPECT_FALSE(ui.QuitRequested());
    Type("x");
    EXPECT_EQ(map.click + other.click, 2) << "a key no button has does nothing";

    auto& field = scene().Add<InputField>("Name");
    Frame();
    for (int i = 0; i < 4 && Focus() != &field; ++i)
        Press(Key::Tab);
    ASSERT_EQ(Focus(), &field);
    Type("m");
    EXPECT_EQ(map.click, 2) << "typed into the field";
    EXPECT_EQ(field.text, "m");
    field.SetActive(false);

    auto& popup = scene().Add<PopupCanvas>("Popup");
    popup.Add<Label>("Title", "Popup");
    Frame();
    Type("m");
    EXPECT_EQ(map.click, 2) << "covered by a popup";
    popup.SetActive(false);
    button.SetActive(false);
    Frame();
    Type("m");
    EXPECT_EQ(map.click, 2) << "hidden";
}

TEST_F(InteractionTest, QuitPromptPromisesOnlyWhatTheStoreKeeps) {
    auto owned = std::make_unique<FlakyStore>();
    FlakyStore& store = *owned;
    Store::SetCurrent(std::move(owned));
    Frame();
    auto promptText = [&] {
        Press(Key::F10);
        std::string text = ui.ExtraPopups().front()->Find<Label>("Text")->text;
        Press(Key::Escape);
        return text;
    };
    EXPECT_NE(promptText().find("ничего не пропадёт"), std::string::npos);
    store.failing = true;
    EXPECT_NE(promptText().find("ничего не сохраняет"), std::string::npos);
    Store::SetCurrent(std::make_unique<MemoryStore>());
    EXPECT_NE(promptText().find("ничего не сохраняет"), std::string::npos) << "in memory only";
    EXPECT_EQ(QuitPromptText(Wording::English),
              "The game is keeping nothing right now: what happened in this run will be lost.");
}

}  // namespace

TEST_F(InteractionTest, ADialTurnsWithTheSideArrowsAndUnderAClick) {
    Counts held;
    auto& hold = AddSlider(scene(), held);
    // A slider with no press handler is set, not held: the radio's dial.
    auto& dial = scene().Add<Slider>("Dial");
    dial.minValue = 90;
    dial.maxValue = 108;
    dial.SetValue(92);
    Counts below;
    auto& after = AddButton(scene(), "After", below);
    Frame();
    Press(Key::Tab);
    ASSERT_EQ(Focus(), &dial);
    EXPECT_NE(Status().find("← → turn"), std::string::npos) << Status();
    EXPECT_EQ(Status().find("hold"), std::string::npos) << "a dial says nothing of holding";
    Press(Key::Right);
    Press(Key::Right);
    EXPECT_EQ(dial.Value(), 94);
    Press(Key::Left);
    EXPECT_EQ(dial.Value(), 93);
    EXPECT_EQ(Focus(), &dial) << "the side arrows turn the dial, they do not leave it";
    Press(Key::Enter);
    Type(" ");
    EXPECT_EQ(ui.State().held.GetNode(), nullptr) << "nothing to hold on a dial";
    EXPECT_EQ(dial.Value(), 93);
    // A click sets the value under it: the dial's ends are its first and last cells.
    auto [x, y] = Where(dial);
    Layout layout = BuildLayout(scene(), kWidth, kHeight);
    const Target* target = nullptr;
    for (const Target& candidate : layout.layers[0].targets)
        if (candidate.node.GetNode() == &dial) target = &candidate;
    ASSERT_NE(target, nullptr);
    Mouse(MouseEvent::Press, {target->rect.x + target->rect.w - 1, y});
    Mouse(MouseEvent::Release, {target->rect.x + target->rect.w - 1, y});
    EXPECT_EQ(dial.Value(), 108);
    Mouse(MouseEvent::Press, {target->rect.x, y});
    EXPECT_EQ(dial.Value(), 90);
    EXPECT_EQ(ui.State().held.GetNode(), nullptr);
    Mouse(MouseEvent::Release, {x, y});
    // A dial the game has switched off neither turns nor takes the focus.
    dial.SetInteractable(false);
    Frame();
    EXPECT_NE(Focus(), &dial);
    // Hold-to-act bars keep their arrows for moving.
    Press(Key::Home);
    while (Focus() != &hold)
        Press(Key::Tab);
    Press(Key::Down);
    EXPECT_EQ(Focus(), &after);
    EXPECT_EQ(held.press, 0);
}

TEST_F(InteractionTest, AFocusedButtonCutShortIsReadWholeOnTheBottomLine) {
    Counts counts;
    auto& grid = scene().Add<Grid>("Cells");
    grid.columns = 4;
    auto& shortName = AddButton(grid, "Antirad", counts);
    auto& longName = AddButton(grid, "Бесшумный автомат Консигнации", counts);
    Frame();
    ASSERT_EQ(Focus(), &shortName);
    EXPECT_EQ(Status().find("Antirad"), std::string::npos) << "a whole name is not repeated";
    Press(Key::Right);
    ASSERT_EQ(Focus(), &longName);
    EXPECT_EQ(Status().rfind("Бесшумный автомат Консигнации · ", 0), 0u) << Status();
}

TEST_F(InteractionTest, AFocusedButtonThatMovesIsKeptInView) {
    Counts counts;
    auto& top = scene().Add<Column>("Top");
    auto& grow = AddButton(scene(), "Grow", counts);
    Frame();
    ASSERT_EQ(Focus(), &grow);
    // The map grows above its zoom button when zoomed in.
    for (int i = 0; i < 40; ++i)
        top.Add<Label>("Line" + std::to_string(i), "line");
    Frame();
    Layout layout = BuildLayout(scene(), kWidth, kHeight);
    ASSERT_EQ(layout.layers[0].targets.size(), 1u);
    int shownAt = layout.layers[0].targets[0].rect.y - ui.State().screenScroll;
    EXPECT_GE(shownAt, 0);
    EXPECT_LT(shownAt, kHeight - 1) << "the focused button scrolled out of view";
}

TEST_F(InteractionTest, ABarThatGivesWayToButtonsHandsTheFocusToTheFirst) {
    // The explore bar gives way to the defeat panel or a special event's choices: the
    // first, safe choice takes the focus, whichever button lies nearer the bar's left edge,
    // also when a popup was open over the change.
    for (bool popupOver : {false, true}) {
        SCOPED_TRACE(popupOver ? "under a popup" : "in plain view");
        std::string name = "Swap" + std::to_string(popupOver);
        engine.RegisterScene(name, [](Scene&) {});
        engine.LoadSceneNow(name);
        Counts counts;
        AddButton(scene(), "Top", counts);
        auto& explore = scene().Add<Row>("Explore");
        explore.Add<Label>("Caption", "Explore");
        auto& bar = AddSlider(explore, counts);
        auto& choices = scene().Add<Row>("Choices");
        choices.SetActive(false);
        auto& first = AddButton(choices, "Continue", counts);
        AddButton(choices, "New hero", counts);
        Frame();
        while (Focus() != &bar)
            Press(Key::Tab);
        PopupCanvas* popup = popupOver ? &scene().Add<PopupCanvas>("Popup") : nullptr;
        if (popup) AddButton(*popup, "Close", counts).AddListener([popup] { Destroy(popup); });
        explore.SetActive(false);
        choices.SetActive(true);
        Frame();
        if (popup) {
            Press(Key::Escape);
            Frame();
        }
        EXPECT_EQ(Focus(), &first) << "the focus went to " << (Focus() ? Focus()->name : "none");
    }
}

TEST_F(InteractionTest, AKeyStillDownAfterItsBarActedPressesNothingElse) {
    // Space held on the explore bar of a terminal without key releases: the turn opens a
    // lock, whose Pick takes the focus while the key goes on repeating.
    Counts held, picked;
    auto& bar = AddSlider(scene(), held);
    auto& lock = scene().Add<Column>("Lock");
    lock.SetActive(false);
    AddButton(lock, "Pick", picked);
    bar.onValueChanged.push_back([&](float value) {
        if (value < 100) return;
        bar.SetActive(false);
        lock.SetActive(true);
    });
    Frame();
    Type(" ");
    clock.Advance(0.5);
    for (int i = 0; i < 25; ++i) {
        Type(" ");
        if (i == 5) bar.SetValue(100);  // the bar fills and its action runs
        clock.Advance(0.03);
    }
    ASSERT_EQ(Focus()->name, "Pick");
    EXPECT_EQ(picked.click, 0) << "the repeats pressed Pick";
    EXPECT_EQ(held.release, 1);
    // The key comes up; the next press is the player's own.
    clock.Advance(0.5);
    Type(" ");
    EXPECT_EQ(picked.click, 1);
    // With key releases, the repeats are marked as such, and the release ends them.
    ui.SetKeyReleases(true);
    Type(" ", KeyAction::Repeat);
    Type(" ", KeyAction::Release);
    Type(" ");
    EXPECT_EQ(picked.click, 2);
}

TEST_F(InteractionTest, WhatReplacesTheFocusedBarBelowItTakesTheFocus) {
    // A turn swaps the explore bar for a lock's box, whose Pick stands further below the
    // bar than the tabs stand above it.
    Counts counts;
    auto& tabs = scene().Add<Row>("Tabs");
    AddButton(tabs, "Journal", counts);
    AddButton(tabs, "Inventory", counts);
    auto& diary = scene().Add<Column>("Diary");
    for (int i = 0; i < 3; ++i)
        diary.Add<Label>("Entry" + std::to_string(i), "entry");
    auto& explore = scene().Add<Row>("Explore");
    explore.Add<Label>("Caption", "Explore");
    auto& bar = AddSlider(explore, counts);
    auto& lock = scene().Add<Column>("Lock");
    lock.SetActive(false);
    for (int i = 0; i < 8; ++i)
        lock.Add<Label>("Pin" + std::to_string(i), "pin");
    auto& pick = AddButton(lock, "Pick", counts);
    Frame();
    while (Focus() != &bar)
        Press(Key::Tab);
    diary.SetActive(false);
    explore.SetActive(false);
    lock.SetActive(true);
    Frame();
    EXPECT_EQ(Focus(), &pick) << "the focus went to " << (Focus() ? Focus()->name : "none");
}
