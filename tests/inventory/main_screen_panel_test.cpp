#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/widgets/button.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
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

}  // namespace
