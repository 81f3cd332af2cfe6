/*
 * Runs the real main screen on the game's content and checks that its widgets show the hero's
 * record and the items in its cells. A test changes Hero::data or a cell, lets a tick pass and
 * reads labels and images by their path in the scene. The journal's tab is in front at the start,
 * so a test that needs the inventory panel visible clicks its tab first, while others use the
 * hidden panel on purpose. The count of shown changes tells whether idle ticks marked anything for
 * redrawing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/shown_changes.h"
#include "engine/store/store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/item_templates.h"
#include "items/weapon.h"
#include "tests/inventory/main_screen_fixture.h"
#include "ui/item_popups/item_messages.h"

namespace {

using MainScreenPanelTest = MainScreenFixture;

TEST_F(MainScreenPanelTest, TheMainScreenCarriesTheInventoryAndTheWornItems) {
    Scene& scene = *engine.ActiveScene();
    ASSERT_TRUE(Hero::data.inventory);
    // The record must point at the very node in the scene; a second inventory elsewhere would take
    // items that the screen never shows.
    EXPECT_EQ(scene.Find("Inventory"), Hero::data.inventory.get());
    for (int i = 0; i < kInventoryCellCount; ++i) {
        EXPECT_NE(scene.Find<Button>("Inventory/Cells/Slot" + std::to_string(i) + "/Open"), nullptr)
            << i;
    }
    ASSERT_TRUE(Hero::data.weapon && Hero::data.head && Hero::data.body && Hero::data.backpack);
    EXPECT_EQ(Hero::data.weapon->nameRus, "Самопал");
    // The journal's tab is open first.
    scene.Find<Button>("Tabs/InventoryTab")->Click();
    // No popup is closed between the clicks, so the four worn items must leave four popups open
    // together.
    for (const char* worn : {"Weapon", "Head", "Body", "Backpack"}) {
        auto* button = scene.Find<Button>(std::string("Inventory/Worn/") + worn);
        ASSERT_NE(button, nullptr) << worn;
        button->Click();
    }
    EXPECT_EQ(Popups().size(), 4u);
    EXPECT_NE(FindWithTag("ItemStorage"), nullptr);
}

// The cells, the worn-item lines and the vitals refresh every tick but compose their texts
// only when what they show changed: they must still follow every change, and mark nothing
// for redrawing while nothing changes.
TEST_F(MainScreenPanelTest, ShownTextsFollowWhatTheyShowAndStandStillOtherwise) {
    Scene& scene = *engine.ActiveScene();
    // A missing label gives a text with its path instead of a null access, so a failed check says
    // which widget was not found.
    auto text = [&](const std::string& path) {
        auto* label = scene.Find<Label>(path);
        return label ? label->text : "<no label " + path + ">";
    };
    const ItemTemplates& templates = ItemTemplates::Current();
    ASSERT_GE(templates.weapons.size(), 2u);
    ItemMain& knife = *templates.weapons[1];
    InventorySlot& cell = *Hero::data.inventory->inventory[3];
    auto* icon = scene.Find<Image>("Inventory/Cells/Slot3/Open/Icon");
    ASSERT_NE(icon, nullptr);
    scene.Find<Button>("Tabs/InventoryTab")->Click();
    Hero::data.language = "ENG";
    Ticks(1);
    EXPECT_NE(text("Vitals").find("Health 100/100"), std::string::npos) << text("Vitals");
    // The count is taken after the tick that composed the English texts, so the five idle ticks
    // must add nothing to it.
    uint64_t before = ShownChanges::Count();
    Ticks(5);
    EXPECT_EQ(ShownChanges::Count(), before);

    // One step of the sequence: a change, the label to read after one tick and a piece of text
    // that the label must then contain.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string path;
        std::string shows;
    };
    // The order matters, since each row starts from what the earlier ones left. The rename needs
    // the item put in by the first row, and the last row changes nothing itself: it reads the
    // vitals after the switch to Russian and still expects the 70 health set before. Where a row
    // expects ">" before the name and "</color>" after it, the whole name is checked without
    // fixing its colour.
    std::vector<Case> cases = {
        {"an item put in a cell", [&] { cell.Put(knife); }, "Inventory/Cells/Slot3/Open/Name",
         ">" + knife.nameEng + "</color>"},
        {"the item renamed in place",
         [&] {
             cell.Item()->names = "Renamed";
             cell.Item()->MarkChanged();
         },
         "Inventory/Cells/Slot3/Open/Name", ">Renamed</color>"},
        {"the cell emptied", [&] { cell.Empty(); }, "Inventory/Cells/Slot3/Open/Name", "—"},
        {"health lost", [&] { Hero::data.health = 70; }, "Vitals", "Health 70/100"},
        {"a stronger back", [] { Hero::data.maxWeight = 55; }, "Inventory/Weight", "/55"},
        {"water drunk", [&] { Hero::data.thirst = 55; }, "Vitals", "Water 55"},
        {"another weapon worn",
         [&] { Hero::data.weapon = &Instantiate(static_cast<Weapon&>(knife), &scene); },
         "Inventory/Worn/Weapon/Name", "Weapon: <color="},
        {"Russian chosen", [&] { Hero::data.language = "RUS"; }, "Inventory/Worn/Weapon/Name",
         "Оружие: "},
        {"and the vitals with it", [] {}, "Vitals", "Здоровье 70/100"},
    };
    for (const auto& c : cases) {
        c.change();
        Ticks(1);
        EXPECT_NE(text(c.path).find(c.shows), std::string::npos) << c.name << ": " << text(c.path);
    }
    // The weapon's line must have changed its item name too, not just the word in front of it.
    EXPECT_NE(text("Inventory/Worn/Weapon/Name").find(knife.nameEng), std::string::npos);
    EXPECT_EQ(icon->picture.path, cell.uiMask.path);  // the empty cell's mask again
    // Taken anew, because the cases themselves have raised the count.
    before = ShownChanges::Count();
    Ticks(5);
    EXPECT_EQ(ShownChanges::Count(), before);
}

// The journal's tab is in front, so the inventory's panel has never been shown: what is put
// into its cells must still be whole, for the trade screen, its popups and the journal.
TEST_F(MainScreenPanelTest, AnItemPutIntoAHiddenCellIsCreatedAtOnce) {
    Scene& scene = *engine.ActiveScene();
    ASSERT_FALSE(scene.Find("Inventory")->ActiveInHierarchy());
    Hero::data.language = "ENG";
    const ItemTemplates& templates = ItemTemplates::Current();
    // Pairs a list of templates with the folder that its items' pictures are in.
    struct Case {
        const std::vector<std::unique_ptr<ItemMain>>& list;
        const char* folder;
    };
    const Case cases[] = {
        {templates.weapons, "Image/Оружие/"}, {templates.head, "Image/Шлем/"},
        {templates.body, "Image/Броня/"},     {templates.backpack, "Image/Рюкзаки/"},
        {templates.stuff, "Image/Стафф/"},    {templates.consumables, "Image/Расходники/"},
    };
    int slot = 0;
    for (const Case& c : cases) {
        ASSERT_FALSE(c.list.empty()) << c.folder;
        const ItemMain& original = *c.list.front();
        // Each kind goes into a cell of its own, from 0 to 5.
        InventorySlot& cell = *Hero::data.inventory->inventory[static_cast<size_t>(slot++)];
        // No tick runs between this call and the checks below, so name, description and picture
        // path must all be set by the time it returns. Waiting for the panel to be shown would
        // leave them unset here.
        cell.Put(original);
        ItemMain* held = cell.Item();
        ASSERT_NE(held, nullptr) << c.folder;
        EXPECT_EQ(held->names, original.nameEng) << c.folder;
        EXPECT_FALSE(held->description.empty()) << c.folder;
        // The picture's path is built from the Russian name even though the language is English.
        EXPECT_EQ(held->sprite.path, c.folder + original.nameRus);
        // Popups of the earlier kinds are still open, so the check compares with the count just
        // before instead of a fixed number.
        size_t before = Popups().size();
        cell.OpenThisSlot();  // through the popup service its creation step found
        ASSERT_EQ(Popups().size(), before + 1) << c.folder;
        EXPECT_EQ(Popups().back()->nameText->text, original.nameEng);
    }
}

// A stored cell comes back at start-up into the hidden inventory; the trade screen's mirror
// of it shows its picture and name, and its sell popup its picture.
TEST_F(MainScreenPanelTest, AStoredCellLoadedBehindTheJournalShowsWholeOnTheTradeScreen) {
    const ItemMain& original = *ItemTemplates::Current().weapons.front();
    // The edit below is made on a clone, because the templates are shared and a changed name would
    // stay in them.
    std::unique_ptr<Node> stored = original.CloneSelf();
    auto& weapon = static_cast<ItemMain&>(*stored);
    // The stored name is wrong on purpose: the English name can appear on the trade screen only if
    // it is composed again after loading.
    weapon.names = "stale";
    // The store is filled and the language chosen before the scene loads, as the cells are read
    // back during start-up.
    Store::Current().SetString("Slot0", weapon.ToJson());
    Hero::data.language = "ENG";
    engine.LoadSceneNow("MainScene");
    Ticks(1);
    Scene& scene = *engine.ActiveScene();
    ASSERT_FALSE(scene.Find("Inventory")->ActiveInHierarchy());
    scene.Find<Button>("Tabs/TownTab")->Click();
    Ticks(1);
    // Sell0 mirrors cell 0, the one whose key was stored above.
    const std::string mirror = "Town/Trader/Goods/Mine/Sell0/Open";
    auto* icon = scene.Find<Image>(mirror + "/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->picture.path, "Image/Оружие/" + original.nameRus);
    EXPECT_NE(scene.Find<Label>(mirror + "/Name")->text.find(original.nameEng), std::string::npos);
    scene.Find<Button>(mirror)->Click();
    ASSERT_FALSE(Popups().empty());
    auto* popup = dynamic_cast<ItemMessage*>(Popups().back());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->sprite.path, "Image/Оружие/" + original.nameRus);
    EXPECT_EQ(popup->nameText->text, original.nameEng);
}

// A value that needs care turns to the warning colour and says why; a value just past the
// edge reads plain.
TEST_F(MainScreenPanelTest, VitalsWarnInColourAndWordsWhenLow) {
    Scene& scene = *engine.ActiveScene();
    auto vitals = [&] { return scene.Find<Label>("Vitals")->text; };
    const std::string warn = "<color=#ff6b5b>";
    // One reading of the vitals: the language, the change made to a healthy hero and the words
    // expected in the warning colour.
    struct Case {
        const char* language;
        std::function<void()> change;
        std::string warning;  // empty: nothing is warned of
    };
    // Several rows come in pairs on both sides of a limit: energy warns at 20 and not at 21, water
    // at 14 and not at 15, radiation at 11 and not at 10. Health is tried with a maximum of 125,
    // where 25 is a fifth, just as 20 is of 100; a fixed limit of 20 would miss it.
    const std::vector<Case> cases = {
        {"ENG", [] {}, ""},
        {"ENG", [] { Hero::data.energy = 0; }, "Energy 0/100 exhausted"},
        {"RUS", [] { Hero::data.energy = 0; }, "Энергия 0/100 истощение"},
        {"ENG", [] { Hero::data.energy = 20; }, "Energy 20/100 low"},
        {"ENG", [] { Hero::data.energy = 21; }, ""},
        {"ENG", [] { Hero::data.maxHealth = 125, Hero::data.health = 25; }, "Health 25/125 low"},
        {"ENG", [] { Hero::data.maxHealth = 125, Hero::data.health = 26; }, ""},
        {"RUS", [] { Hero::data.hungry = 14; }, "Сытость 14 голод"},
        {"ENG", [] { Hero::data.thirst = 14; }, "Water 14 thirsty"},
        {"ENG", [] { Hero::data.thirst = 15; }, ""},
        {"ENG", [] { Hero::data.rads = 11; }, "Radiation 11 high"},
        {"ENG", [] { Hero::data.rads = 10; }, ""},
    };
    for (const Case& c : cases) {
        Hero::data.language = c.language;
        // Everything is put back before each case because the record keeps its values. Without
        // this the maximum of 125 or the energy of 0 would run on into the next rows and add
        // warnings of their own.
        Hero::data.health = Hero::data.maxHealth = 100;
        Hero::data.energy = Hero::data.maxEnergy = 100;
        Hero::data.hungry = Hero::data.thirst = 100;
        Hero::data.rads = 0;
        c.change();
        Ticks(1);
        if (c.warning.empty()) {
            // With no colour tag in the whole label, no other vital can be warning either.
            EXPECT_EQ(vitals().find("<color="), std::string::npos) << vitals();
        } else {
            // Colour, words and closing tag are searched as one string, so the words must stand
            // inside the coloured part.
            EXPECT_NE(vitals().find(warn + c.warning + "</color>"), std::string::npos)
                << c.warning << ": " << vitals();
        }
    }
}

}  // namespace
