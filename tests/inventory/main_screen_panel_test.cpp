#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/shown_changes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/item_templates.h"
#include "items/weapon.h"
#include "screens/screens.h"
#include "tests/ui/game_fixture.h"

namespace {

class MainScreenPanelTest : public GameFixture {
protected:
    MainScreenPanelTest() {
        std::vector<std::string> problems;
        EXPECT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
        RegisterScreens(engine);
        engine.LoadSceneNow("MainScene");
        Ticks(1);
    }
};

TEST_F(MainScreenPanelTest, TheMainScreenCarriesTheInventoryAndTheWornItems) {
    Scene& scene = *engine.ActiveScene();
    ASSERT_TRUE(Hero::data.inventory);
    EXPECT_EQ(scene.Find("Inventory"), Hero::data.inventory.get());
    for (int i = 0; i < kInventoryCellCount; ++i) {
        EXPECT_NE(scene.Find<Button>("Inventory/Cells/Slot" + std::to_string(i) + "/Open"), nullptr)
            << i;
    }
    ASSERT_TRUE(Hero::data.weapon && Hero::data.head && Hero::data.body && Hero::data.backpack);
    EXPECT_EQ(Hero::data.weapon->nameRus, "Самопал");
    // The journal's tab is open first.
    scene.Find<Button>("Tabs/InventoryTab")->Click();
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
    uint64_t before = ShownChanges::Count();
    Ticks(5);
    EXPECT_EQ(ShownChanges::Count(), before);

    struct Case {
        const char* name;
        std::function<void()> change;
        std::string path;
        std::string shows;
    };
    std::vector<Case> cases = {
        {"an item put in a cell", [&] { cell.Put(knife); }, "Inventory/Cells/Slot3/Open/Name",
         ">" + knife.nameEng + "</color>"},
        {"the item renamed in place", [&] { cell.Item()->names = "Renamed"; },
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
    EXPECT_NE(text("Inventory/Worn/Weapon/Name").find(knife.nameEng), std::string::npos);
    EXPECT_EQ(icon->picture.path, cell.uiMask.path);  // the empty cell's mask again
    before = ShownChanges::Count();
    Ticks(5);
    EXPECT_EQ(ShownChanges::Count(), before);
}

}  // namespace
