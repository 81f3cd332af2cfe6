/*
 * Lays a game scene out for a terminal, paints it into a grid of cells and searches the rows for
 * text, or feeds key events to an Interaction and reads which node holds the focus. The map and
 * skills check is one shared routine, run once per language through a derived fixture that passes
 * another language to the constructor. The arrow test goes in rounds: a key is handled, a tick
 * lets the posted input run, and the layout is built again before the focus is read.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"
#include "frontends/terminal/input/interaction.h"
#include "hero/hero_data.h"
#include "tests/world/world_fixture.h"

namespace {

// The map with every place known, and the skills, as an 80×24 terminal shows them.
class WorldScreensTest : public WorldFixture {
protected:
    explicit WorldScreensTest(const std::string& language = "RUS") : WorldFixture(language) {}

    // The screen as drawn, after checking that all of it fits without scrolling.
    CellGrid Shown() {
        Layout layout = BuildLayout(scene(), 80, 24);
        EXPECT_FALSE(layout.tooSmall) << "needs " << layout.needWidth << "x" << layout.needHeight;
        // The first layer may use 23 of the 24 rows; a taller one fails here even when tooSmall is
        // false.
        EXPECT_LE(layout.layers.front().contentHeight, 23);
        CellGrid grid;
        Paint(layout, {}, grid);
        return grid;
    }
    static bool Has(const CellGrid& grid, const std::string& text) {
        for (int y = 0; y < grid.Height(); ++y) {
            if (grid.RowText(y).find(text) != std::string::npos) return true;
        }
        return false;
    }
    // Cyrillic letters are two bytes in UTF-8, led by 0xD0 or 0xD1.
    static std::string RussianOn(const CellGrid& grid) {
        for (int y = 0; y < grid.Height(); ++y) {
            std::string row = grid.RowText(y);
            // The bytes are read as unsigned: where plain char is signed, 0xD0 would come out
            // negative and never match.
            for (unsigned char c : row) {
                if (c == 0xD0 || c == 0xD1) return row;
            }
        }
        return {};
    }
    void EveryPlaceIsOnTheMap(bool russian) {
        Hero::data.locationList.fill(true);
        OpenMap();
        CellGrid grid = Shown();
        for (const Ref<Location>& location : map().locationList) {
            const std::string& name = russian ? location->nameRus : location->nameEng;
            EXPECT_TRUE(Has(grid, name)) << name;
        }
        // The Russian run passes at once by the left side of the or; in the English run the first
        // row with a Cyrillic letter becomes the failure message.
        EXPECT_TRUE(russian || RussianOn(grid).empty()) << RussianOn(grid);
        Click("Tabs/SkillsTab");
        grid = Shown();
        EXPECT_TRUE(Has(grid, russian ? "Интеллект" : "Intelligence"));
        EXPECT_TRUE(russian || RussianOn(grid).empty()) << RussianOn(grid);
    }
};

// The arrows: sideways within the focused control's rows, up and down to the nearest row of
// controls that way.
TEST_F(WorldScreensTest, ArrowsMoveWithinTheFocusedControlsBand) {
    Interaction ui{[this](std::function<void()> input) { engine.PostInput(std::move(input)); },
                   clock};
    int width = 80, height = 24;
    // Width and height are captured by reference, so the loop below resizes the terminal by
    // assigning them and calling sync again.
    auto sync = [&] { ui.Sync(BuildLayout(scene(), width, height)); };
    auto focus = [&] {
        Node* node = ui.State().focus.GetNode();
        return node ? node->Path() : std::string("nothing");
    };
    auto press = [&](Key key) {
        ui.Handle(KeyEvent{key, KeyAction::Press, {}});
        Ticks(1);
        sync();
    };
    auto focusOn = [&](const std::string& path) {
        // The limit of 200 presses makes an unreachable control fail the assertion instead of
        // looping for ever.
        for (int tries = 0; tries < 200 && focus() != path; ++tries)
            press(Key::Tab);
        ASSERT_EQ(focus(), path);
    };
    OpenMap();
    sync();
    focusOn("MainScene/Map/Zoom/ZoomIn");
    press(Key::Right);
    EXPECT_EQ(focus(), "MainScene/Map/Zoom/ZoomIn") << "nothing to the right of + in its row";
    press(Key::Left);
    EXPECT_EQ(focus(), "MainScene/Map/Zoom/ZoomOut");

    Click("Tabs/TownTab");
    for (auto [w, h] : {std::pair{80, 24}, {120, 40}}) {
        width = w;
        height = h;
        sync();
        for (const char* goods : {"Offers/Offer0/Open", "Offers/Offer1/Open"}) {
            focusOn(std::string("MainScene/Town/Trader/Goods/") + goods);
            press(Key::Up);
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the path begins with this prefix.
            EXPECT_EQ(focus().rfind("MainScene/Town/TownTabs/", 0), 0u)
                << w << "x" << h << ": up from " << goods
                << " lands on the Trader / Workbench / Services row, not " << focus();
        }
    }
}

TEST_F(WorldScreensTest, TheWholeMapAndTheSkillsFitTheTerminal) {
    EveryPlaceIsOnTheMap(true);
}

class EnglishWorldScreensTest : public WorldScreensTest {
protected:
    EnglishWorldScreensTest() : WorldScreensTest("ENG") {}
};

TEST_F(EnglishWorldScreensTest, TheWholeMapAndTheSkillsFitTheTerminal) {
    EveryPlaceIsOnTheMap(false);
}

}  // namespace
