/*
 * Checks the economy of repairing and dismantling: what an item costs or yields, which of the
 * hero's two stocks of details is used, and the message and sounds that go with it. The tests set
 * durability and stocks on a carried copy, call Repair or Demount, and read the stocks, popups and
 * sounds afterwards. Worn items are reached through Hero::data and must refuse to be dismantled.
 * Popups and sounds pile up, so the loops that compare whole lists clear them after each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/items/item_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class RepairTest : public ItemFixture {
protected:
    RepairTest() {
        AddSounds({"Крафт", "Разобрал", "Сообщение"});
        Played();
    }
};

struct RepairCase {
    std::string quality;
    int durability;
    int common;
    int rare;
    bool repaired;
    int commonAfter;
    int rareAfter;
    std::string text;
};

// The price is 100 minus the durability, one detail a point: at 37 it is 63, so 70 details leave
// 7, 63 leave 0, and 62 are refused with nothing taken. Common and legend items pay from
// commonDetails, myth from rareDetails, and a full other stock does not help. An item at 100 is
// refused before any price matters.
TEST_F(RepairTest, RepairCostsTheMissingDurabilityFromTheQualitysStock) {
    const RepairCase cases[] = {
        {"common", 37, 70, 0, true, 7, 0,
         "Я успешно отремонтировал <color=#7a9c65>[Каска]</color>."},
        {"common", 37, 63, 0, true, 0, 0,
         "Я успешно отремонтировал <color=#7a9c65>[Каска]</color>."},
        {"common", 37, 62, 500, false, 62, 500, "Мне не хватает ОБЫЧНЫХ деталей."},
        {"legend", 50, 50, 0, true, 0, 0,
         "Я успешно отремонтировал <color=#c1599e>[Каска]</color>."},
        {"myth", 50, 500, 49, false, 500, 49, "Мне не хватает РЕДКИХ деталей."},
        {"myth", 50, 0, 60, true, 0, 10,
         "Я успешно отремонтировал <color=#ffd528>[Каска]</color>."},
        {"rare", 100, 0, 0, false, 0, 0,
         "<color=#37a49d>[Каска]</color> уже находится в идеальном состоянии."},
    };
    int index = 0;
    for (const RepairCase& one : cases) {
        // Each helmet goes into a cell of its own, as repaired ones stay in the inventory.
        Head& helmet = Carry(Make<Head>("Каска", one.quality), index++);
        helmet.durability = one.durability;
        Hero::data.commonDetails = one.common;
        Hero::data.rareDetails = one.rare;
        helmet.Repair();
        EXPECT_EQ(helmet.durability, one.repaired ? 100 : one.durability) << one.text;
        EXPECT_EQ(Hero::data.commonDetails, one.commonAfter) << one.text;
        EXPECT_EQ(Hero::data.rareDetails, one.rareAfter) << one.text;
        EXPECT_EQ(PopupTitles(), Strings{one.repaired ? "Успешно" : "Ошибка"});
        EXPECT_EQ(PopupTexts(), Strings{one.text});
        // A repair is heard before its message; a refusal brings the message sound alone.
        Strings sounds = one.repaired ? Strings{"Крафт", "Сообщение"} : Strings{"Сообщение"};
        EXPECT_EQ(Played(), sounds);
        CloseAllPopups();
    }
}

TEST_F(RepairTest, RepairMessagesInEnglish) {
    Hero::data.language = "ENG";
    Weapon& weapon = Carry(Make<Weapon>("Обрез"), 0);
    // Ten points are missing, so the first try fails on an empty stock and the second succeeds
    // with exactly 10 details. The third finds the weapon whole.
    weapon.durability = 90;
    weapon.Repair();
    EXPECT_EQ(PopupTitles(), Strings{"Error"});
    EXPECT_EQ(PopupTexts(), Strings{"Not enough COMMON details."});
    Hero::data.commonDetails = 10;
    weapon.Repair();
    EXPECT_EQ(PopupTitles().back(), "Success");
    EXPECT_EQ(PopupTexts().back(), "I successfully repaired <color=#7a9c65>[Обрез (eng)]</color>.");
    weapon.Repair();
    EXPECT_EQ(PopupTexts().back(), "<color=#7a9c65>[Обрез (eng)]</color> already repaired.");
    Backpack& bag = Carry(Make<Backpack>("Мешок", "myth"), 1);
    bag.durability = 1;
    bag.Repair();
    EXPECT_EQ(PopupTexts().back(), "Not enough RARE details.");
}

// The three rows fit durability / 5 in whole numbers plus twice the weight: 99 / 5 = 19 and 12
// make 31, 4 / 5 = 0 and 12 make 12, 50 / 5 = 10 and 4 make 14. Common and legend pay into the
// common stock, myth into the rare one.
TEST_F(RepairTest, DemountYieldsByDurabilityAndWeightIntoTheQualitysStock) {
    struct Case {
        std::string quality;
        int durability;
        int weight;
        int common;
        int rare;
        std::string text;
    };
    const Case cases[] = {
        {"common", 99, 6, 31, 0,
         "Я успешно разобрал <color=#7a9c65>[Бронежилет]</color> и получил "
         "<color=lime>[31]</color> "
         "ОБЫЧНЫХ деталей."},
        {"legend", 4, 6, 12, 0,
         "Я успешно разобрал <color=#c1599e>[Бронежилет]</color> и получил "
         "<color=lime>[12]</color> "
         "ОБЫЧНЫХ деталей."},
        {"myth", 50, 2, 0, 14,
         "Я успешно разобрал <color=#ffd528>[Бронежилет]</color> и получил "
         "<color=lime>[14]</color> "
         "РЕДКИХ деталей."},
    };
    for (const Case& one : cases) {
        // Both stocks start from zero, so the totals below are the yield of this one item and a
        // payment into the wrong stock shows.
        Hero::data.commonDetails = Hero::data.rareDetails = 0;
        auto& template_ = Make<Body>("Бронежилет", one.quality);
        template_.weight = one.weight;
        Body& armour = Carry(template_, 0);
        armour.durability = one.durability;
        armour.Demount();
        EXPECT_EQ(Hero::data.commonDetails, one.common);
        EXPECT_EQ(Hero::data.rareDetails, one.rare);
        EXPECT_EQ(PopupTitles(), Strings{"Разобрано"});
        EXPECT_EQ(PopupTexts(), Strings{one.text});
        EXPECT_EQ(Played(), (Strings{"Сообщение", "Разобрал"}));
        // Checked without a tick: the cell has to count as empty at once, and the next case
        // carries its armour into the same cell.
        EXPECT_EQ(InCell(0), nullptr) << "the item is gone";
        CloseAllPopups();
    }
}

// Stuff yields by weight alone: weight 3 times 4 gives 12, here into the rare stock because the
// quality is myth.
TEST_F(RepairTest, MaterialYieldsFourPartsPerWeightInEnglishToo) {
    Hero::data.language = "ENG";
    auto& grenade = Make<Stuff>("Граната", "myth");
    grenade.weight = 3;
    Carry(grenade, 0);
    // static_cast checks nothing at run time. It holds because the line above put a Stuff into
    // cell 0.
    static_cast<Stuff*>(InCell(0))->Demount();
    EXPECT_EQ(Hero::data.rareDetails, 12);
    EXPECT_EQ(PopupTitles(), Strings{"Demount"});
    EXPECT_EQ(PopupTexts(),
              Strings{"I successfully take to pieces <color=#ffd528>[Граната (eng)]</color> "
                      "and received <color=lime>[12]</color> RARE details."});
}

TEST_F(RepairTest, WornItemsAreNotTakenApart) {
    struct Case {
        const char* language;
        // A plain function pointer is enough, as the lambdas capture nothing and reach the worn
        // item through the static Hero::data when they are called.
        void (*demount)();
        std::string refusal;
    };
    // The texts are compared byte for byte. The English refusals for weapon and body armour use
    // the curly apostrophe, those for helmet and backpack the straight one.
    const Case cases[] = {
        {"RUS", [] { Hero::data.weapon->Demount(); },
         "Я не могу разобрать оружие которое уже находится в моих руках."},
        {"ENG", [] { Hero::data.weapon->Demount(); },
         "I can’t demount the weapon that is already in my hands."},
        {"RUS", [] { Hero::data.head->Demount(); },
         "Я не могу разобрать шлем который надет на меня."},
        {"ENG", [] { Hero::data.head->Demount(); },
         "I can't demount the helmet that is worn on me."},
        {"RUS", [] { Hero::data.body->Demount(); },
         "Я не могу разобрать бронежилет который уже надет на меня."},
        {"ENG", [] { Hero::data.body->Demount(); },
         "I can’t demount the bulletproof that is worn on me."},
        {"RUS", [] { Hero::data.backpack->Demount(); },
         "Я не могу разобрать рюкзак в котором лежат мои предметы."},
        {"ENG", [] { Hero::data.backpack->Demount(); }, "I can't demount my backpack."},
    };
    for (const Case& one : cases) {
        Hero::data.language = one.language;
        one.demount();
        EXPECT_EQ(PopupTitles().back(), Hero::data.Text("Ошибка", "Error"));
        EXPECT_EQ(PopupTexts().back(), one.refusal);
    }
    // Destruction takes effect at the end of a frame, so one must pass before the worn items can
    // be said to have survived.
    Ticks(1);
    EXPECT_TRUE(Hero::data.weapon && Hero::data.head && Hero::data.body && Hero::data.backpack);
    EXPECT_EQ(Hero::data.commonDetails, 0);
}

// The refusal belongs to being worn and not to the object or its kind. Using the bigger backpack
// leaves a Backpack in cell 0, the one worn before, and that one comes apart like other items.
TEST_F(RepairTest, TheOldBackpackCanBeTakenApartOnceAnotherIsWorn) {
    Wear(10);
    auto& bigger = Make<Backpack>("Баул");
    bigger.slotsCount = 12;
    Carry(bigger, 0).Use();
    // Gives the exchange of the two backpacks time to finish before cell 0 is read.
    Ticks(2);
    auto* old = dynamic_cast<Backpack*>(InCell(0));
    ASSERT_NE(old, nullptr);
    old->Demount();
    EXPECT_EQ(PopupTitles().back(), "Разобрано");
    EXPECT_EQ(InCell(0), nullptr);
}

}  // namespace
