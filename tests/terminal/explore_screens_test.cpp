/*
 * Plays the exploration scene through the terminal front end and checks what is drawn and where
 * the focus lies. Interaction turns a key or mouse event into input posted to the engine; the next
 * tick runs it, and a fresh 80×24 layout then goes back to Interaction. The helpers keep that
 * order, so checks made after them see the finished result. Panels are switched directly on the
 * scene's nodes, and such a switch also needs a Step before the focus can follow it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"
#include "frontends/terminal/input/interaction.h"
#include "journal/special_event_templates.h"
#include "tests/explore/explore_fixture.h"

namespace {

// The journal's four panels as an 80×24 terminal shows them, played with its keys and mouse.
class ExploreScreensTest : public ExploreFixture {
protected:
    explicit ExploreScreensTest(const std::string& language = "RUS") : ExploreFixture(language) {
        Sync();
    }

    void Sync() { ui.Sync(BuildLayout(scene(), 80, 24)); }
    // Lays the screen out after every tick rather than once at the end, so ui also sees states
    // that come and go within the count.
    void Step(int count) {
        for (int i = 0; i < count; ++i) {
            Ticks(1);
            Sync();
        }
    }
    void Key(const std::string& text) {
        ui.Handle(KeyEvent{Key::Text, KeyAction::Press, text});
        Step(1);
    }
    // Searches only the last layer, so a widget on the screen under a popup counts as missing. The
    // cell is given without viewport offset or scroll, so that layer must start at the screen's
    // corner and be unscrolled. If the widget is not found, the failure is recorded but no event
    // is sent and no tick runs.
    void Mouse(MouseEvent::Kind kind, const Node& on) {
        Layout layout = BuildLayout(scene(), 80, 24);
        for (const Target& target : layout.layers.back().targets) {
            if (target.node.get() != &on) continue;
            ui.Handle(MouseEvent{kind, 0, target.rect.x + 1, target.rect.y});
            Step(1);
            return;
        }
        ADD_FAILURE() << on.Path() << " is not on screen";
    }

    // The screen as drawn, after checking that all of it fits without scrolling.
    std::string Shown() {
        Layout layout = BuildLayout(scene(), 80, 24);
        EXPECT_FALSE(layout.tooSmall);
        // One of the 24 rows is kept for the line of key hints at the bottom.
        EXPECT_LE(layout.layers.front().contentHeight, 23) << "no scrolling at 80×24";
        CellGrid grid;
        Paint(layout, {}, grid);
        std::string all;
        for (int y = 0; y < grid.Height(); ++y)
            all += grid.RowText(y) + "\n";
        return all;
    }
    // Looks for UTF-8 lead bytes: U+0400 to U+047F start with 0xD0 or 0xD1, as in к (D0 BA) and т
    // (D1 82). One letter is enough, so a Russian screen needs at least one and an English screen
    // must have none.
    static bool Russian(const std::string& text) {
        for (unsigned char c : text) {
            if (c == 0xD0 || c == 0xD1) return true;
        }
        return false;
    }
    // Every panel the journal can show, each with the radio open under it.
    void EveryPanelFits(bool english) {
        Key("r");
        ASSERT_TRUE(radio().ActiveSelf());
        EXPECT_EQ(Russian(Shown()), !english) << Shown();
        journal().journal->SetActive(false);
        journal().standartInterface->SetActive(false);
        lock().SetActive(true);
        Step(1);
        EXPECT_EQ(Russian(Shown()), !english) << Shown();
        lock().SetActive(false);
        for (const Ref<Node>& panel : journal().specialEvent) {
            panel->SetActive(true);
            Step(1);
            std::string shown = Shown();
            EXPECT_EQ(Russian(shown), !english) << shown;
            panel->SetActive(false);
        }
    }

    Interaction ui{[this](std::function<void()> input) { engine.PostInput(std::move(input)); },
                   clock};
};

TEST_F(ExploreScreensTest, EveryJournalPanelFitsTheTerminal) {
    EveryPanelFits(false);
}

class EnglishExploreScreensTest : public ExploreScreensTest {
protected:
    EnglishExploreScreensTest() : ExploreScreensTest("ENG") {}
};

TEST_F(EnglishExploreScreensTest, EveryJournalPanelFitsTheTerminalInEnglishOnly) {
    EveryPanelFits(true);
}

TEST_F(ExploreScreensTest, TheMouseHoldsTheExplorationBarForOneTurn) {
    int start = Minutes();
    Mouse(MouseEvent::Press, bar());
    Step(60);
    EXPECT_GE(Minutes() - start, 30);
    // Taken once the first turn is over, so a second turn under the same press would show as extra
    // minutes.
    int after = Minutes();
    Step(60);
    EXPECT_EQ(Minutes(), after) << "the held button does not explore again";
    Mouse(MouseEvent::Release, bar());
}

TEST_F(ExploreScreensTest, KeysTurnTheDialPickTheLockAndChoose) {
    Key("к");
    ASSERT_TRUE(radio().ActiveSelf()) << "R on a Russian layout opens the radio";
    float dial = radio().slider->Value();
    Key(".");
    Key("ю");
    // The full stop and ю share a key on the two layouts, and each press adds 1. The comma then
    // takes 1 off and the click on Up adds it again: +2, +1, +2.
    EXPECT_EQ(radio().slider->Value(), dial + 2);
    Key(",");
    EXPECT_EQ(radio().slider->Value(), dial + 1);
    Mouse(MouseEvent::Press, *scene().Find("Journal/Radio/Set/Tuning/Up"));
    Mouse(MouseEvent::Release, *scene().Find("Journal/Radio/Set/Tuning/Up"));
    EXPECT_EQ(radio().slider->Value(), dial + 2) << "a click turns it too";

    journal().journal->SetActive(false);
    journal().standartInterface->SetActive(false);
    lock().SetActive(true);
    Step(1);
    Key("b");
    // The test does not arrange the lock beforehand, so it accepts either sign that Break was
    // pressed.
    EXPECT_TRUE(lock().currentSliderNum == 1 || lock().tryCount == 2) << "B presses Break";

    lock().SetActive(false);
    Node& event = *journal().specialEvent.front();
    event.SetActive(true);
    Step(1);
    // Choices are numbered from 1, so their count is also the last one's key: with three choices
    // this types 3. The first template must belong to the first panel.
    Key(std::to_string(SpecialEventTemplates::Current().events.front().choices.size()));
    EXPECT_FALSE(event.ActiveSelf()) << "the last choice's number takes it";
}

// A mouse player clicks Attack where it was: entries of one to many lines leave it there.
TEST_F(ExploreScreensTest, TheBattleActionsStayPutAsTheDiaryEntriesGrow) {
    journal().standartInterface->SetActive(false);
    journal().battleInterface->SetActive(true);
    Node& attack = *journal().battleInterface->Find("Actions/Attack");
    std::optional<int> row;
    // Going from 3 back to 2 tests shrinking as well as growth.
    for (int lines : {1, 3, 2, 5}) {
        // Five letters plus 74 dots per line make 79 characters for 1 and 375 for 5. The word
        // comes first, so finding it on screen shows that the entry's start was not cut off.
        const std::string newest = "Новое" + std::string(static_cast<size_t>(lines) * 74, '.');
        journal().eventText[0]->SetText(newest);
        journal().eventText[1]->SetText(std::string(static_cast<size_t>(lines) * 74, ','));
        Step(1);
        Layout layout = BuildLayout(scene(), 80, 24);
        std::optional<int> at;
        for (const Target& target : layout.layers.front().targets) {
            if (target.node.get() == &attack) at = target.rect.y;
        }
        ASSERT_TRUE(at) << lines << " lines: Attack is not on screen";
        if (!row) row = at;
        EXPECT_EQ(*at, *row) << "with entries of " << lines << " lines";
        EXPECT_NE(Shown().find("Новое"), std::string::npos)
            << "the newest entry shows from its start";
    }
}

// Enter must never mute the game or turn the radio: each panel opens on its main action,
// and a tab chosen by its letter takes the focus to its own.
TEST_F(ExploreScreensTest, TheFocusStartsOnTheMainActionOfWhatComesIntoView) {
    auto focus = [this] {
        Node* node = ui.State().focus.GetNode();
        return node ? node->Path() : std::string("nothing");
    };
    const std::string explore = bar().Path();
    const std::string attack = journal().battleInterface->Path() + "/Actions/Attack";
    Key("r");
    ASSERT_TRUE(radio().ActiveSelf());
    EXPECT_EQ(focus(), explore) << "the radio opens below; the focus stays";

    auto show = [this](Node& off, Node& on) {
        // Both switches happen before the one Step, so ui meets the loss of the old panel and the
        // arrival of the new one in the same layout.
        off.SetActive(false);
        on.SetActive(true);
        Step(1);
    };
    show(*journal().standartInterface, *journal().battleInterface);
    EXPECT_EQ(focus(), attack) << "a fight puts the focus on Attack";
    show(*journal().battleInterface, *journal().standartInterface);
    EXPECT_EQ(focus(), explore) << "a won fight gives it back to Explore, not the radio's ◄";
    show(*journal().standartInterface, lock());
    EXPECT_EQ(focus(), lock().Path() + "/Box/Break");
    show(lock(), *journal().standartInterface);

    // i, then over to another column, then j: Enter must explore.
    Key("ш");
    // Key sends only text, so an arrow goes to ui directly and needs its own Step to take effect.
    ui.Handle(KeyEvent{Key::Right, KeyAction::Press, {}});
    Step(1);
    Key("j");
    EXPECT_EQ(focus(), explore);
    ui.Handle(KeyEvent{Key::Tab, KeyAction::Press, {}});
    Step(1);
    Key("о");
    EXPECT_EQ(focus(), explore) << "the open tab's letter brings the focus back too";

    // Defeat in a fight: Continue, not Sound off.
    show(*journal().standartInterface, *journal().battleInterface);
    // The damage goes into static hero data, which outlives the scene, so the reload below still
    // finds the defeat.
    Hero::data.HealthControl(-1000);
    Step(1);
    EXPECT_EQ(focus(), "MainScene/LoseTab/Choices/Continue");
    // And so after a restart with the defeat stored.
    engine.LoadSceneNow("MainScene");
    Step(1);
    EXPECT_EQ(focus(), "MainScene/LoseTab/Choices/Continue");
}

}  // namespace
