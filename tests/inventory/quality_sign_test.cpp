#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shown_changes.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/item_templates.h"
#include "items/weapon.h"
#include "tests/inventory/main_screen_fixture.h"

namespace {

// Colour is never the only sign of an item's quality: every name drawn in its colour also
// carries the quality in words, the label the item's popup writes.
class QualitySignTest : public MainScreenFixture {
protected:
    std::string SignAt(const std::string& path) {
        auto* label = engine.ActiveScene()->Find<Label>(path);
        return label ? label->description : "<no label " + path + ">";
    }
};

TEST_F(QualitySignTest, ACellWritesItsItemsQualityAndFollowsTheItem) {
    const std::string name = "Inventory/Cells/Slot4/Open/Name";
    InventorySlot& cell = *Hero::data.inventory->inventory[4];
    const ItemMain& knife = *ItemTemplates::Current().weapons.at(1);
    engine.ActiveScene()->Find<Button>("Tabs/InventoryTab")->Click();
    Ticks(1);
    EXPECT_EQ(SignAt(name), "") << "an empty cell";

    // The labels are the design's own, in English on a Russian screen too; an unlisted
    // quality (a capital letter is enough) reads as the last row of the table.
    struct Case {
        const char* quality;
        const char* sign;
    };
    const Case cases[] = {{"common", "Common item"}, {"rare", "Rare item"},
                          {"legend", "LEGENDARY"},   {"myth", "MYTHICAL"},
                          {"", "common item"},       {"Myth", "common item"}};
    for (const char* language : {"RUS", "ENG"}) {
        Hero::data.language = language;
        for (const Case& c : cases) {
            cell.Put(knife);
            cell.Item()->quality = c.quality;
            cell.Item()->MarkChanged();
            Ticks(1);
            EXPECT_EQ(SignAt(name), c.sign) << language << " \"" << c.quality << "\"";
        }
    }

    // The item's quality changes in place, then the item leaves the cell.
    cell.Item()->quality = "legend";
    cell.Item()->MarkChanged();
    Ticks(1);
    EXPECT_EQ(SignAt(name), "LEGENDARY");
    uint64_t before = ShownChanges::Count();
    Ticks(3);
    EXPECT_EQ(ShownChanges::Count(), before) << "an unchanged sign is not set again";
    cell.Empty();
    Ticks(1);
    EXPECT_EQ(SignAt(name), "");
}

TEST_F(QualitySignTest, TheWornItemsWriteTheirQualityOnBothScreens) {
    Scene& scene = *engine.ActiveScene();
    scene.Find<Button>("Tabs/InventoryTab")->Click();
    Ticks(1);
    EXPECT_EQ(SignAt("Inventory/Worn/Weapon/Name"), "Common item");
    EXPECT_EQ(SignAt("Inventory/Worn/Backpack/Name"), "Common item");

    auto& rare =
        Instantiate(static_cast<const Weapon&>(*ItemTemplates::Current().weapons.at(1)), &scene);
    rare.quality = "rare";
    Hero::data.weapon = &rare;
    scene.Find<Button>("Tabs/HeroTab")->Click();
    Ticks(1);
    EXPECT_EQ(SignAt("HeroPanel/Status/Frame/Worn/Weapon/WornWeapon/Open/Name"), "Rare item");
    scene.Find<Button>("Tabs/InventoryTab")->Click();
    Ticks(1);
    EXPECT_EQ(SignAt("Inventory/Worn/Weapon/Name"), "Rare item");
}

}  // namespace
