/*
 * Checks how worn equipment loses durability and when it asks for repair. DurabilityControl adds a
 * negative change, stops at 0 and opens a popup when it is called on an item already at 0. Each
 * item remembers that it has warned, so the tests follow a sequence of calls on one object and
 * count the popups that pile up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/items/item_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class DurabilityTest : public ItemFixture {};

TEST_F(DurabilityTest, WarningComesOnTheCallAfterZeroAndOnlyOnce) {
    Weapon& weapon = *Hero::data.weapon;
    weapon.durability = 1;
    weapon.DurabilityControl(-2);
    EXPECT_EQ(weapon.durability, 0) << "floored at 0";
    EXPECT_TRUE(Popups().empty()) << "not on the call that brings it to 0";
    weapon.DurabilityControl(-1);
    EXPECT_EQ(weapon.durability, 0);
    EXPECT_EQ(PopupTitles(), Strings{"Требуется ремонт"});
    EXPECT_EQ(PopupTexts(), Strings{"Прочность <color=#7a9c65>[" + weapon.names +
                                    "]</color> слишком низкая. Нужно отремонтировать это "
                                    "оружие, иначе оно будет часто давать осечки."});
    weapon.DurabilityControl(-2);
    weapon.DurabilityControl(-1);
    EXPECT_EQ(Popups().size(), 1u);

    // Repaired, worn to 0 again: it warns again.
    weapon.durability = 100;
    // Starts above 0, so it does not warn itself, but it lets the next call at 0 warn again.
    // Popups stay at 1 here and reach 2 on the call after.
    weapon.DurabilityControl(-100);
    EXPECT_EQ(Popups().size(), 1u);
    weapon.DurabilityControl(-1);
    EXPECT_EQ(Popups().size(), 2u);
}

TEST_F(DurabilityTest, EachKindHasItsOwnRussianWarningAndOneEnglishOne) {
    // DurabilityControl is called on the concrete class, so each case carries a small function
    // that casts the ItemMain back to its real type. The cast is valid only while item and wear in
    // a row name the same kind.
    struct Case {
        ItemMain* item;
        int* durability;
        void (*wear)(ItemMain&, int);
        std::string closingRus;
    };
    const Case cases[] = {
        {Hero::data.head.get(), &Hero::data.head->durability,
         [](ItemMain& item, int d) { static_cast<Head&>(item).DurabilityControl(d); },
         "]</color> слишком низкая. Нужно отремонтировать этот шлем, иначе он не будет давать "
         "защиты."},
        {Hero::data.body.get(), &Hero::data.body->durability,
         [](ItemMain& item, int d) { static_cast<Body&>(item).DurabilityControl(d); },
         "]</color> слишком низкая. Нужно отремонтировать эту броню, иначе она не сможет меня "
         "защитить в бою."},
        {Hero::data.backpack.get(), &Hero::data.backpack->durability,
         [](ItemMain& item, int d) { static_cast<Backpack&>(item).DurabilityControl(d); },
         "]</color> слишком низкая. Нужно отремонтировать этот рюкзак, иначе из него будут "
         "выпадать предметы."},
    };
    for (const Case& one : cases) {
        *one.durability = 0;
        Hero::data.language = "RUS";
        one.wear(*one.item, -1);
        EXPECT_EQ(PopupTexts().back(),
                  "Прочность <color=#7a9c65>[" + one.item->names + one.closingRus);
        *one.durability = 5;
        // Wears 5 down to 0 without a popup and clears the memory of the first warning; without
        // this step the English call below would stay silent.
        one.wear(*one.item, -5);
        Hero::data.language = "ENG";
        one.wear(*one.item, -1);
        EXPECT_EQ(PopupTitles().back(), "Repair required");
        EXPECT_EQ(PopupTexts().back(),
                  "<color=#7a9c65>[" + one.item->names + "]</color> needs to be repaired.");
    }
}

TEST_F(DurabilityTest, ACopyAtZeroWarnsAgain) {
    Head& worn = *Hero::data.head;
    worn.durability = 0;
    worn.DurabilityControl(-1);
    EXPECT_EQ(Popups().size(), 1u);
    // Carry stores a copy of the worn helmet. The copy takes over durability 0 but not the fact of
    // having warned, so its first call opens a second popup.
    Head& copy = Carry(worn, 0);
    copy.DurabilityControl(-1);
    EXPECT_EQ(Popups().size(), 2u) << "the warning flag is not copied";
}

}  // namespace
