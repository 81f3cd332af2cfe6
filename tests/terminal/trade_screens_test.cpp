/*
 * Drives the game through its tabs with clicks and ticks, lays the resulting scene out at 80 by 24
 * and checks the drawn text. The helpers rebuild the layout from the live scene on each call, so
 * they see the state after the latest click or tick. One test opens the panels in turn and checks
 * that they fit and that their bars line up; the other looks for the longest item names uncut.
 * Both run once per language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>

#include "engine/widgets/popup_canvas.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"
#include "frontends/terminal/draw/text.h"
#include "hero/hero_data.h"
#include "items/item_templates.h"
#include "tests/world/world_fixture.h"

namespace {

// The hero's panel, the trader, the workbench's three pages, the services and the rating
// prompt, as an 80×24 terminal shows them, in both languages.
class TradeScreensTest : public WorldFixture, public ::testing::WithParamInterface<const char*> {
protected:
    TradeScreensTest() : WorldFixture(GetParam()) {}

    bool English() const { return std::string(GetParam()) == "ENG"; }

    // The screen as drawn, after checking that all of it fits without scrolling or squeezing.
    std::string Shown(const std::string& what) {
        Layout layout = BuildLayout(scene(), 80, 24);
        EXPECT_FALSE(layout.tooSmall)
            << what << " needs " << layout.needWidth << "x" << layout.needHeight;
        // 24 rows less the hint line leave 23; taller content would have to scroll.
        EXPECT_LE(layout.layers.front().contentHeight, 23) << what;
        CellGrid grid;
        Paint(layout, {}, grid);
        std::string all;
        for (int y = 0; y < grid.Height(); ++y)
            all += grid.RowText(y) + "\n";
        // Setting this variable prints each screen, handy when a layout check fails.
        if (std::getenv("ASHEN_SHOW_SCREENS")) std::cout << all;
        // Cyrillic letters are two bytes in UTF-8, led by 0xD0 or 0xD1.
        if (English()) {
            // The bytes are read as unsigned because a signed char would hold 0xD0 as -48 and
            // never equal it.
            for (unsigned char c : all)
                EXPECT_FALSE(c == 0xD0 || c == 0xD1) << what << " shows Russian:\n" << all;
        }
        return all;
    }

    // The columns where the shown bars of that name start (those two levels under a node
    // named `under`, when given): one, when they line up.
    std::set<int> BarColumns(const std::string& barName, const std::string& under = {}) {
        std::set<int> columns;
        Layout layout = BuildLayout(scene(), 80, 24);
        for (const DrawItem& item : layout.layers.front().items) {
            if (item.kind != ItemKind::Slider || item.node->name != barName) continue;
            // Bars of one name occur in several groups, so the group is taken two levels up. A bar
            // too near the root has none and counts only when no group is asked for.
            const Node* group = item.node->Parent() ? item.node->Parent()->Parent() : nullptr;
            if (under.empty() || (group && group->name == under)) columns.insert(item.rect.x);
        }
        return columns;
    }
};

TEST_P(TradeScreensTest, EveryPanelFitsTheTerminal) {
    // A full bag and a rich hero: the longest lists the panels can show.
    const ItemTemplates& items = ItemTemplates::Current();
    // Needs at least ten weapon templates. Index 9 is the last one added, and finding its name
    // later shows that the trader's list reaches that far.
    for (int i = 0; i < 10; ++i)
        Hero::data.inventory->AddItem(*items.weapons[static_cast<size_t>(i)]);
    Hero::data.effects = {"кровотечение", "болезнь", "бодрость", "сонливость"};
    Ticks(2);
    Click("Tabs/HeroTab");
    Ticks(50);
    EXPECT_NE(Shown("hero").find(English() ? "Red Committee" : "Красный комитет"),
              std::string::npos);
    EXPECT_EQ(BarColumns("Durability").size(), 1u) << "the worn items' bars line up";
    // The factions and the vitals both name their bars Bar, so the group tells them apart.
    EXPECT_EQ(BarColumns("Bar", "Factions").size(), 1u) << "the factions' bars line up";
    EXPECT_EQ(BarColumns("Bar", "Bars").size(), 2u) << "the vitals' bars line up in two columns";
    Click("Tabs/TownTab");
    Ticks(2);
    std::string trader = Shown("trader");
    const ItemMain& last = *items.weapons[9];
    EXPECT_NE(trader.find(English() ? last.nameEng : last.nameRus), std::string::npos) << trader;
    Click("Town/TownTabs/WorkbenchTab");
    for (const char* page : {"Level1", "Level2", "Level3"}) {
        Click(std::string("Town/Workbench/GroupTabs/") + page);
        Shown(page);
    }
    // The first pass checks the pages at the starting level. The level is then raised and the
    // workbench left and opened again before the second pass, which also counts bar columns.
    Hero::data.craftLevel = 3;
    Click("Town/TownTabs/TraderTab");
    Click("Town/TownTabs/WorkbenchTab");
    for (const char* page : {"Level1", "Level2", "Level3"}) {
        Click(std::string("Town/Workbench/GroupTabs/") + page);
        Shown(std::string("open ") + page);
        EXPECT_EQ(BarColumns("Slider").size(), 1u) << page << ": the recipes' bars line up";
    }
    Click("Town/TownTabs/ServicesTab");
    Shown("services");
    EXPECT_EQ(BarColumns("Slider").size(), 1u) << "the services' bars line up";
    Hero::data.time.x = 3;
    Hero::showRate = "Не показывалось";
    Click("Tabs/InventoryTab");
    // A fatal check, since the clicks on the stars below depend on the prompt being open.
    ASSERT_TRUE(scene().Find("Periphery/RatePanel")->ActiveSelf());
    Ticks(1);
    // Five stars to pick from, empty until chosen.
    auto stars = [](const std::string& shown, const std::string& star) {
        size_t count = 0;
        for (size_t at = shown.find(star); at != std::string::npos; at = shown.find(star, at + 1))
            ++count;
        return count;
    };
    std::string prompt = Shown("rating prompt");
    EXPECT_EQ(stars(prompt, "☆"), 5u) << prompt;
    Click("Periphery/RatePanel/Stars/Star3");
    prompt = Shown("three stars");
    EXPECT_EQ(stars(prompt, "★"), 3u) << prompt;
    EXPECT_EQ(stars(prompt, "☆"), 2u) << prompt;
}

TEST_P(TradeScreensTest, TheInventoryShowsTheLongestNamesWhole) {
    const ItemTemplates& items = ItemTemplates::Current();
    std::vector<const ItemMain*> all;
    for (const auto* kind : {&items.consumables, &items.weapons, &items.head, &items.body,
                             &items.backpack, &items.stuff}) {
        for (const auto& item : *kind)
            all.push_back(item.get());
    }
    auto name = [&](const ItemMain* item) { return English() ? item->nameEng : item->nameRus; };
    // Longest first, measured in columns and in the language of this run, so Russian and English
    // may pick different items.
    std::sort(all.begin(), all.end(), [&](const ItemMain* a, const ItemMain* b) {
        return DisplayWidth(name(a)) > DisplayWidth(name(b));
    });
    // At least ten templates are needed: growing the list would add null pointers, which the loop
    // below dereferences.
    all.resize(10);  // what the start backpack holds
    for (const ItemMain* item : all)
        Hero::data.inventory->AddItem(*item);
    Ticks(2);
    Click("Tabs/InventoryTab");
    std::string shown = Shown("inventory");
    for (const ItemMain* item : all)
        EXPECT_NE(shown.find(name(item)), std::string::npos) << name(item) << " cut:\n" << shown;
}

INSTANTIATE_TEST_SUITE_P(Languages, TradeScreensTest, ::testing::Values("RUS", "ENG"));

}  // namespace
