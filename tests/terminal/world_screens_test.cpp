/*
 * Draws the map and skills tabs into an 80 by 24 cell grid and searches its rows for the names a
 * player has to read. Shown lays out the scene, checks the size and paints it, and Has and
 * RussianOn then read the painted rows. One shared check serves both languages, chosen by the
 * constructor argument, and the English run also demands that neither tab shows Cyrillic.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"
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
        // Stricter than the 24 rows given to the layout: content 24 rows high already fails.
        EXPECT_LE(layout.layers.front().contentHeight, 23);
        CellGrid grid;
        Paint(layout, {}, grid);
        return grid;
    }
    // Looks within single rows, so a name wrapped over two rows counts as missing.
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
            // The bytes are read as unsigned char because a signed one would be negative here and
            // never equal 0xD0.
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
        EXPECT_TRUE(russian || RussianOn(grid).empty()) << RussianOn(grid);
        Click("Tabs/SkillsTab");
        // The grid is a snapshot, so the new tab has to be painted again before it is searched.
        grid = Shown();
        EXPECT_TRUE(Has(grid, russian ? "Интеллект" : "Intelligence"));
        EXPECT_TRUE(russian || RussianOn(grid).empty()) << RussianOn(grid);
    }
};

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
