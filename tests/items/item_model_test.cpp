/*
 * Checks items as data: the defaults of a new item, the tag that selects its kind, what a copy
 * takes over on its way into an inventory cell, and the stored JSON form. The tests build
 * templates with Make, put copies of them into cells with Carry, and compare copy and template.
 * Destruction is checked in two steps, right after the call and again one tick later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "items/item_kinds.h"
#include "tests/items/item_fixture.h"

namespace {

class ItemModelTest : public ItemFixture {};

TEST_F(ItemModelTest, ConstructionDefaultsAndKindTags) {
    Weapon weapon;
    EXPECT_EQ(weapon.quality, "common");
    EXPECT_EQ(weapon.category, "Легкое");
    EXPECT_EQ(weapon.requiredSkill, 1);
    EXPECT_EQ(weapon.durability, 100);
    EXPECT_EQ(weapon.weight, 0);
    EXPECT_EQ(weapon.description, "");
    EXPECT_EQ(Head().durability, 100);
    EXPECT_EQ(Body().durability, 100);
    EXPECT_EQ(Backpack().durability, 100);
    EXPECT_EQ(Consumables().quality, "common");

    // The first string goes to MakeItemOfKind, the second is what KindName must return. The lookup
    // works on these short tags and not on class names, which is why "Weapon" gives null at the
    // end.
    const std::pair<const char*, const char*> tags[] = {
        {"wepn", "wepn"}, {"head", "head"},   {"body", "body"},
        {"bag", "bag"},   {"stuff", "stuff"}, {"cons", "cons"},
    };
    for (auto [types, kind] : tags) {
        std::unique_ptr<ItemMain> item = MakeItemOfKind(types);
        // Stops the test here, as the next line would dereference a null item.
        ASSERT_NE(item, nullptr) << types;
        EXPECT_STREQ(item->KindName(), kind);
    }
    EXPECT_EQ(MakeItemOfKind("Weapon"), nullptr);
}

TEST_F(ItemModelTest, CreationLoadsThePictureByFolderFindsThePopupServiceAndComposes) {
    const std::pair<ItemMain*, std::string> cases[] = {
        {&Make<Weapon>("Самопал"), "Image/Оружие/Самопал"},
        {&Make<Head>("Каска"), "Image/Шлем/Каска"},
        {&Make<Body>("Ватник"), "Image/Броня/Ватник"},
        {&Make<Backpack>("Ранец"), "Image/Рюкзаки/Ранец"},
        {&Make<Stuff>("Болты"), "Image/Стафф/Болты"},
        {&Make<Consumables>("Вода"), "Image/Расходники/Вода"},
    };
    // Switched after the templates are made and before they are copied, so an English name on a
    // copy shows it was composed during Carry.
    Hero::data.language = "ENG";
    int index = 0;
    for (const auto& [item, path] : cases) {
        ItemMain& copy = Carry(*item, index++);
        EXPECT_EQ(copy.sprite.path, path);
        EXPECT_EQ(copy.names, item->nameEng) << "composed in the language of the moment";
        copy.FillMainMessage();
    }
    EXPECT_EQ(Popups().size(), 6u) << "every kind found the popup service";
    EXPECT_EQ(Make<Weapon>("Шаблон").sprite.path, "") << "a template hangs in no scene";
}

TEST_F(ItemModelTest, CopyTakesEveryFieldButThePicture) {
    auto& weapon = Make<Weapon>("Обрез", "legend");
    weapon.minDamage = 4;
    weapon.maxDamage = 9;
    weapon.category = "Тяжелое";
    weapon.requiredSkill = 12;
    weapon.durability = 37;
    weapon.weight = 5;
    weapon.price = 700;
    weapon.sellPrice = 300;
    weapon.buyPrice = 900;
    // This path does not follow from the weapon's name. If a copy simply took the field over, it
    // would end in "Другое" and not in "Обрез".
    weapon.sprite.path = "Image/Оружие/Другое";
    // The description is one of the stored fields, so it must match the numbers set above before
    // the two JSON texts are compared.
    weapon.ComposeDescription();
    Weapon& copy = Carry(weapon, 0);
    EXPECT_EQ(copy.ToJson(), weapon.ToJson()) << "every stored field";
    EXPECT_EQ(copy.sprite.path, "Image/Оружие/Обрез") << "its own picture, by its name";
    EXPECT_EQ(copy.messager.get(), messager);
}

TEST_F(ItemModelTest, DestroyedItemReadsEmptyInEveryHolder) {
    auto& water = Carry(Make<Consumables>("Вода"), 2);
    Ref<ItemMain> holder(water);
    Destroy(&water);
    EXPECT_EQ(InCell(2), nullptr) << "the cell counts as empty at once";
    EXPECT_EQ(inventory().FindEmptySlot(), 0);
    EXPECT_TRUE(holder) << "the object itself goes at the end of the frame";
    Ticks(1);
    EXPECT_FALSE(holder);
    EXPECT_FALSE(Cell(2).item);
}

TEST_F(ItemModelTest, StoredFormHasBaseFieldsFirstThenTheKindsInOrder) {
    auto& backpack = Make<Backpack>("Ранец", "rare");
    backpack.slotsCount = 14;
    backpack.durability = 61;
    // ordered_json keeps the members in the order of the text. Plain nlohmann::json sorts them by
    // key, and the order checked below would be lost.
    auto stored = nlohmann::ordered_json::parse(backpack.ToJson());
    std::vector<std::string> members;
    for (const auto& [key, value] : stored.items())
        members.push_back(key);
    EXPECT_EQ(members, (std::vector<std::string>{"names", "nameRus", "nameEng", "types", "quality",
                                                 "description", "weight", "price", "sellPrice",
                                                 "buyPrice", "slotsCount", "durability"}));
    EXPECT_EQ(stored["types"], "bag");
    EXPECT_EQ(stored["slotsCount"], 14);
    EXPECT_EQ(stored["durability"], 61);
}

}  // namespace
