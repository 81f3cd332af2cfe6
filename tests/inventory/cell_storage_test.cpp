/*
 * Checks that inventory cells survive the trip through the store: an item becomes JSON text under
 * a key made of "Slot" and the cell's number, and loading rebuilds an object of the right class
 * from it. The tests either save carried items and load them back, or write the text into the
 * store by hand to try odd input. Emptying a cell does not touch its key; the next save does, so
 * the order of emptying, saving and loading matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/assets/assets.h"
#include "engine/store/store.h"
#include "tests/items/item_fixture.h"

namespace {

class CellStorageTest : public ItemFixture {};

TEST_F(CellStorageTest, EveryKindComesBackAsItsClassWithItsFields) {
    auto& weapon = Make<Weapon>("Винтовка", "rare");
    weapon.minDamage = 6;
    weapon.maxDamage = 14;
    weapon.category = "Тяжелое";
    weapon.requiredSkill = 9;
    auto& head = Make<Head>("Каска", "legend");
    head.armor = 3;
    head.radArmor = 2;
    auto& body = Make<Body>("Бронежилет", "myth");
    body.armor = 8;
    auto& bag = Make<Backpack>("Баул");
    bag.slotsCount = 17;
    auto& stuff = Make<Stuff>("Граната");
    stuff.descriptionEng = "A grenade.";
    auto& food = Make<Consumables>("Тушенка");
    food.audioName = "Еда";
    food.hungry = 35;
    food.removeEffect = "болезнь";
    // The order here fixes the cell numbers, and the kinds array below must follow it.
    ItemMain* items[] = {&weapon, &head, &body, &bag, &stuff, &food};
    std::string stored[6];
    for (int i = 0; i < 6; ++i) {
        items[i]->weight = i + 1;
        items[i]->price = 100 * i;
        items[i]->sellPrice = 7;
        ItemMain& carried = Carry(*items[i], i);
        // Durability is set on the carried copy, not the template, with values unlike the default
        // of 100, so a field lost on the way would show.
        if (auto* wearable = dynamic_cast<Weapon*>(&carried)) wearable->durability = 33;
        if (auto* wearable = dynamic_cast<Backpack*>(&carried)) wearable->durability = 44;
        carried.ComposeDescription();  // as the restored item's creation step will
        stored[i] = carried.ToJson();
    }
    inventory().SaveInventorySlots();
    // The cells are emptied but the store is left alone, so what comes back can only have been
    // read from it.
    inventory().DeleteAllInventory();
    inventory().LoadInventorySlots();
    Ticks(1);
    const char* kinds[] = {"wepn", "head", "body", "bag", "stuff", "cons"};
    for (int i = 0; i < 6; ++i) {
        ItemMain* loaded = InCell(i);
        ASSERT_NE(loaded, nullptr) << i;
        EXPECT_STREQ(loaded->KindName(), kinds[i]);
        EXPECT_EQ(loaded->ToJson(), stored[i]);
        EXPECT_FALSE(loaded->sprite.path.empty()) << "its creation step ran";
    }
    EXPECT_EQ(static_cast<Backpack*>(InCell(3))->slotsCount, 17);
    EXPECT_EQ(static_cast<Backpack*>(InCell(3))->sprite.path, "Image/Рюкзаки/Баул");
}

TEST_F(CellStorageTest, LoadReplacesTheCellsItemAndAnUnknownKindLeavesItAsItWas) {
    Carry(Make<Stuff>("Болты"), 0);
    // This text leaves out durability on purpose: a missing field must fall back to its default
    // instead of failing the load.
    Store::Current().SetString("Slot0", R"({"types":"bag","nameRus":"Мешок","slotsCount":12})");
    Cell(0).Load();
    ASSERT_NE(InCell(0), nullptr);
    EXPECT_EQ(InCell(0)->nameRus, "Мешок");
    EXPECT_EQ(static_cast<Backpack*>(InCell(0))->durability, 100)
        << "unstored fields keep defaults";

    // An unknown kind, text that does not parse, a missing kind and a kind that is a number: each
    // must leave the backpack from the step above in the cell.
    for (const char* text : {R"({"types":"car","nameRus":"Машина"})", "not json",
                             R"({"nameRus":"x"})", R"({"types":5})"}) {
        Store::Current().SetString("Slot0", text);
        Cell(0).Load();
        ASSERT_NE(InCell(0), nullptr) << text;
        EXPECT_EQ(InCell(0)->nameRus, "Мешок") << text;
    }
    Store::Current().DeleteKey("Slot1");
    Cell(1).Load();
    EXPECT_EQ(InCell(1), nullptr) << "no key, nothing happens";
}

TEST_F(CellStorageTest, AStoredNameThatLeavesItsPictureFolderFindsNoPicture) {
    const std::filesystem::path root = Assets::Root();
    std::filesystem::create_directories(root / "Image/Стафф");
    std::ofstream(root / "Image/Стафф/Болты.png") << "picture";
    // Image/Стафф/../../secret.png leads to this very file, so a picture reported as not found
    // cannot be explained by the file being absent.
    std::ofstream(root / "secret.png") << "not a picture of the game";
    const std::pair<const char*, bool> cases[] = {
        {"Болты", true}, {"../../secret", false}, {"..", false}, {"..\\..\\secret", false}};
    for (auto [nameRus, found] : cases) {
        nlohmann::json stored = {{"types", "stuff"}, {"nameRus", nameRus}};
        Store::Current().SetString("Slot0", stored.dump());
        Cell(0).Load();
        ASSERT_NE(InCell(0), nullptr) << nameRus;
        EXPECT_EQ(InCell(0)->sprite.found, found) << nameRus;
        // The path is still composed from the stored name as it stands; a refused name shows in
        // the found flag alone.
        EXPECT_EQ(InCell(0)->sprite.path, std::string("Image/Стафф/") + nameRus);
    }
}

TEST_F(CellStorageTest, EmptiedCellsKeyIsGoneAfterTheNextStore) {
    Carry(Make<Stuff>("Болты"), 4);
    inventory().SaveInventorySlots();
    EXPECT_TRUE(Store::Current().HasKey("Slot4"));
    Cell(4).Empty();
    inventory().SaveInventorySlots();
    EXPECT_FALSE(Store::Current().HasKey("Slot4"));
}

TEST_F(CellStorageTest, CellsLoadTheirStoredItemsWhenTheScreenIsBuilt) {
    Carry(Make<Consumables>("Вода"), 7);
    inventory().SaveInventorySlots();
    // Building the scene makes new cells, so the item in cell 7 must have come from its key and
    // not from the object carried before.
    engine.LoadSceneNow("Items");
    Ticks(1);
    ASSERT_NE(InCell(7), nullptr);
    EXPECT_EQ(InCell(7)->nameRus, "Вода");
    EXPECT_TRUE(Store::Current().HasKey("Slot7")) << "showing the panel at start wipes nothing";
}

}  // namespace
