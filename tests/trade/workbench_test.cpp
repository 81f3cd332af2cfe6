/*
 * Works the town workbench the way a player does and checks what it says and what it takes. The
 * fixture opens the workbench tab in its constructor, and the tests reach sliders, recipes and
 * covers by their path in the scene tree. A typical craft test gives the shared hero items and
 * parts, holds a recipe's slider until it is full, then reads the topmost popup, the part counts
 * and the backpack. CloseAll stands between steps so that the next popup read is a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/backpack.h"
#include "items/item_storage.h"
#include "tests/trade/trade_fixture.h"
#include "trade/craft.h"
#include "trade/craft_tabs.h"

namespace {

class WorkbenchTest : public TradeFixture {
protected:
    explicit WorkbenchTest(const std::string& language = "RUS") : TradeFixture(language) {
        OpenTownTab("WorkbenchTab");
    }
    CraftTabs& bench() { return *scene().Find<CraftTabs>("Town/Workbench"); }
    // Groups and recipes count from 0 while the tabs count from 1: Path(1, 0) ends in
    // Page1/Group1/Recipe0 and is shown by the tab Level2.
    std::string Path(int group, int recipe) {
        return "Town/Workbench/Groups/Page" + std::to_string(group) + "/Group" +
               std::to_string(group) + "/Recipe" + std::to_string(recipe);
    }
    Craft& Recipe(int group, int recipe) {
        return *scene().Find<Craft>(Path(group, recipe) + "/Craft");
    }
    void CraftFirst() { HoldFull(Path(0, 0) + "/Slider"); }
};

TEST_F(WorkbenchTest, RefusalsComeInTheirOrderAndChangeNothing) {
    Craft& recipe = Recipe(0, 0);
    ASSERT_GT(recipe.commonDetailsCraft, 0);
    struct Case {
        bool first, second;
        int common, rare;
        std::string text;
    };
    const std::string missing =
        "Я не могу скрафтить этот предмет, так как в моем инвентаре отсутствует: <color=lime>[";
    // The checks go by first ingredient, second ingredient, common parts. With both ingredients
    // missing the message names the first alone; the second is named once the first is there.
    const Case cases[] = {
        {false, false, 0, 0, missing + recipe.FirstCraftItemName + "]</color>."},
        {false, true, 0, 0, missing + recipe.FirstCraftItemName + "]</color>."},
        {true, false, 0, 0, missing + recipe.SecondCraftItemName + "]</color>."},
        {true, true, recipe.commonDetailsCraft - 1, 0, "Недостаточно обычных деталей."},
    };
    for (const Case& c : cases) {
        // A refused craft leaves the ingredients in the bag, so without this they would add up
        // from case to case and the count of 1 below would fail.
        inventory().DeleteAllInventory();
        if (c.first) inventory().AddItem(Item(recipe.FirstCraftItemName));
        if (c.second) inventory().AddItem(Item(recipe.SecondCraftItemName));
        hero.commonDetails = c.common;
        hero.rareDetails = c.rare;
        Ticks(1);
        CraftFirst();
        EXPECT_EQ(TopTitle(), "Ошибка") << c.text;
        EXPECT_EQ(TopText(), c.text);
        EXPECT_EQ(hero.commonDetails, c.common);
        EXPECT_EQ(Carried(recipe.FirstCraftItemName), c.first ? 1 : 0);
        EXPECT_EQ(Carried(recipe.craftItem->nameRus), 0);
        CloseAll();
    }
}

TEST_F(WorkbenchTest, TooFewCommonAndRarePartsTellOnlyOfTheCommonOnes) {
    hero.craftLevel = 2;
    OpenTownTab("WorkbenchTab");  // the covers follow the level when the screen is shown
    Click("Town/Workbench/GroupTabs/Level2");
    Craft& recipe = Recipe(1, 0);
    ASSERT_GT(recipe.rareDetailsCraft, 0);
    inventory().AddItem(Item(recipe.FirstCraftItemName));
    inventory().AddItem(Item(recipe.SecondCraftItemName));
    // Both kinds are short here, so the message shows which check comes first. Filling up the
    // common parts alone then lets the hold get as far as the rare check.
    hero.commonDetails = 0;
    hero.rareDetails = 0;
    HoldFull(Path(1, 0) + "/Slider");
    EXPECT_EQ(TopText(), "Недостаточно обычных деталей.");
    CloseAll();
    hero.commonDetails = recipe.commonDetailsCraft;
    HoldFull(Path(1, 0) + "/Slider");
    EXPECT_EQ(TopText(), "Недостаточно редких деталей.");
    EXPECT_EQ(hero.commonDetails, recipe.commonDetailsCraft);
}

TEST_F(WorkbenchTest, ExactlyTheNeededPartsCraftAndTheResultArrivesAMomentLater) {
    Craft& recipe = Recipe(0, 0);
    inventory().AddItem(Item(recipe.FirstCraftItemName));
    inventory().AddItem(Item(recipe.SecondCraftItemName));
    hero.commonDetails = recipe.commonDetailsCraft;
    hero.rareDetails = recipe.rareDetailsCraft;
    Ticks(1);
    // Drops the sounds started so far, so the count at the end covers the craft alone.
    Played();
    // The bar is pressed by hand, not through HoldFull, to stop at the very tick the success popup
    // appears. The bound on the value ends the loop if the bar fills without it.
    auto* bar = scene().Find<Slider>(Path(0, 0) + "/Slider");
    bar->Press();
    while (TopTitle() != "Успешный крафт" && bar->Value() < 100)
        Ticks(1);
    EXPECT_EQ(TopText(), "Скомбинировав пару предметов я успешно создал: <color=" +
                             ItemStorage::SwitchQualityColorHex(*recipe.craftItem) + ">[" +
                             recipe.craftItem->nameRus + "]</color>.");
    // At this tick the parts and ingredients are already gone, but the result reaches the bag only
    // within the ticks after the release.
    EXPECT_EQ(hero.commonDetails, 0);
    EXPECT_EQ(hero.rareDetails, 0);
    EXPECT_EQ(Carried(recipe.FirstCraftItemName), 0);
    EXPECT_EQ(Carried(recipe.SecondCraftItemName), 0);
    EXPECT_EQ(Carried(recipe.craftItem->nameRus), 0) << "not in the same instant";
    bar->Release();
    Ticks(2);  // 0.04 s
    EXPECT_EQ(Carried(recipe.craftItem->nameRus), 1);
    EXPECT_EQ(InCell(0)->nameRus, recipe.craftItem->nameRus) << "into a freed cell";
    std::vector<std::string> played = Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Крафт"), 1);
}

// Cells are numbered from 0, so the index usable is the first cell past the slots the backpack
// gives. Ingredients lying there count for the recipe, but taking them makes no room for the
// result.
TEST_F(WorkbenchTest, IngredientsBeyondTheBackpackFreeNoCellSoAFullBagRefusesTheCraft) {
    Craft& recipe = Recipe(0, 0);
    const int usable = hero.backpack->slotsCount;
    struct Case {
        bool firstInUsableCell;
        bool crafted;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        inventory().DeleteAllInventory();
        FillBag();
        // In the second case the first ingredient lies both in cell 0 and past the backpack. The
        // craft takes the copy in cell 0, which makes room for the result, so firsts is 2 before
        // and 1 is left after.
        if (c.firstInUsableCell) inventory().inventory[0]->Put(Item(recipe.FirstCraftItemName));
        inventory().inventory[static_cast<size_t>(usable)]->Put(Item(recipe.FirstCraftItemName));
        inventory().inventory[static_cast<size_t>(usable + 1)]->Put(
            Item(recipe.SecondCraftItemName));
        hero.commonDetails = recipe.commonDetailsCraft;
        hero.rareDetails = recipe.rareDetailsCraft;
        Ticks(1);
        CraftFirst();
        Ticks(2);
        int firsts = c.firstInUsableCell ? 2 : 1;
        if (c.crafted) {
            EXPECT_EQ(InCell(0)->nameRus, recipe.craftItem->nameRus) << "into the freed cell";
            EXPECT_EQ(Carried(recipe.FirstCraftItemName), firsts - 1);
            EXPECT_EQ(hero.commonDetails, 0);
        } else {
            EXPECT_EQ(TopTitle(), "Инвентарь полон");
            EXPECT_EQ(TopText(), "В моем рюкзаке не хватает места для новых предметов.");
            EXPECT_EQ(Popups().size(), 1u) << "refused before anything was taken";
            EXPECT_EQ(Carried(recipe.FirstCraftItemName), firsts);
            EXPECT_EQ(Carried(recipe.SecondCraftItemName), 1);
            EXPECT_EQ(hero.commonDetails, recipe.commonDetailsCraft);
        }
        EXPECT_EQ(Carried(recipe.craftItem->nameRus), c.crafted ? 1 : 0);
        CloseAll();
    }
}

// An upgrade costs 250 times the current level: 250 from level 1, 500 from level 2. blocks[i]
// covers group i until the level reaches i + 1, so at level 1 group 0 is open and group 1 covered.
TEST_F(WorkbenchTest, UpgradesCostTwoHundredFiftyPartsALevelAndUncoverTheNextGroup) {
    EXPECT_FALSE(bench().blocks[0]->ActiveSelf());
    EXPECT_TRUE(bench().blocks[1]->ActiveSelf());
    EXPECT_FALSE(scene().Find(Path(1, 0))->ActiveInHierarchy()) << "under its cover";
    hero.commonDetails = 249;
    hero.rareDetails = 1000;
    Click("Town/Workbench/Upgrade/UpgradeButton");
    EXPECT_EQ(TopTitle(), "Ошибка");
    EXPECT_EQ(TopText(), "Мне нехватает ОБЫЧНЫХ деталей для улучшения верстака.");
    EXPECT_EQ(hero.craftLevel, 1);
    CloseAll();

    hero.commonDetails = 250;
    Click("Town/Workbench/Upgrade/UpgradeButton");
    EXPECT_EQ(TopTitle(), "Верстак улучшен");
    EXPECT_EQ(hero.commonDetails, 0);
    EXPECT_EQ(hero.rareDetails, 1000) << "rare parts play no part";
    EXPECT_EQ(hero.craftLevel, 2);
    EXPECT_FALSE(bench().blocks[1]->ActiveSelf());
    EXPECT_TRUE(bench().blocks[2]->ActiveSelf());
    Click("Town/Workbench/GroupTabs/Level2");
    EXPECT_TRUE(scene().Find(Path(1, 0))->ActiveInHierarchy());
    EXPECT_EQ(scene().Find<Label>("Town/Workbench/Upgrade/Price")->text, "500");
    CloseAll();

    hero.commonDetails = 500;
    Click("Town/Workbench/Upgrade/UpgradeButton");
    EXPECT_EQ(hero.craftLevel, 3);
    EXPECT_FALSE(bench().upgradeButton->ActiveSelf());
    EXPECT_EQ(scene().Find<Label>("Town/Workbench/Upgrade/Price")->text, "750");
    CloseAll();
    hero.commonDetails = 5000;
    // The button is hidden at level 3, so the method is called directly to show that it refuses by
    // itself. 5000 parts would cover a price of 750, so it is the level that stops it, and without
    // a popup.
    bench().UpgradeWorkbench();
    Ticks(1);
    EXPECT_EQ(hero.craftLevel, 3);
    EXPECT_EQ(hero.commonDetails, 5000);
    EXPECT_EQ(Top(), nullptr);
}

class EnglishWorkbenchTest : public WorkbenchTest {
protected:
    EnglishWorkbenchTest() : WorkbenchTest("ENG") {}
};

// The steps build on one another: the first two need a hero with neither the ingredients nor 250
// common parts, the later ones are paid from 1000. The upgrade takes 250 of that, so the recipe
// may cost at most 750.
TEST_F(EnglishWorkbenchTest, AnEnglishPlayerReadsEveryWorkbenchMessageInEnglish) {
    Craft& recipe = Recipe(0, 0);
    CraftFirst();
    EXPECT_EQ(TopTitle(), "Error");
    EXPECT_EQ(TopText(), "I can’t craft this because some ingredients are missing.");
    CloseAll();
    Click("Town/Workbench/Upgrade/UpgradeButton");
    EXPECT_EQ(TopText(), "I don’t have enough COMMON parts to upgrade the workbench.");
    CloseAll();
    inventory().AddItem(Item(recipe.FirstCraftItemName));
    inventory().AddItem(Item(recipe.SecondCraftItemName));
    hero.commonDetails = 1000;
    CraftFirst();
    EXPECT_EQ(TopTitle(), "Success");
    EXPECT_EQ(TopText(), "Combining a couple of items, I created: <color=" +
                             ItemStorage::SwitchQualityColorHex(*recipe.craftItem) + ">[" +
                             recipe.craftItem->nameEng + "]</color>.");
    CloseAll();
    Click("Town/Workbench/Upgrade/UpgradeButton");
    EXPECT_EQ(TopTitle(), "Workbench upgraded");
    EXPECT_EQ(TopText(), "I upgraded my workbench.");
}

// The description puts into words the quality that the colour shows. The hero is at level 1 here,
// so the text has to be there on the covered groups 1 and 2 as well.
TEST_F(WorkbenchTest, EachRecipeWritesItsResultsQualityBesideItsColour) {
    for (int group = 0; group < 3; ++group) {
        Craft& recipe = Recipe(group, 0);
        EXPECT_EQ(scene().Find<Label>(Path(group, 0) + "/Text")->description,
                  ItemStorage::SwitchQualityText(*recipe.craftItem))
            << "group " << group;
    }
}

}  // namespace
