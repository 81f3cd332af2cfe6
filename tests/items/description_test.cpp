/*
 * Checks the text that ComposeDescription writes for each kind of item, character by character,
 * colour tags and line breaks included. The items are plain local objects without a scene; a test
 * fills their fields, picks Hero::data.language and composes. The language, and for consumables
 * the medicine skill, are read from the global Hero::data at the moment of composing, so they must
 * be set before the call. Composing also sets names from nameRus or nameEng.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/hero_data.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/consumables.h"
#include "items/head.h"
#include "items/stuff.h"
#include "items/weapon.h"

namespace {

// Joins the expected pieces, so each case reads like the list of pieces it is.
std::string Pieces(const std::vector<std::string>& pieces) {
    // Nothing is put between the pieces, so line breaks have to be part of them. Where the text is
    // cut makes no difference: "3", "-", "7" and "3-7" give the same result, so a case may spell
    // out single fragments or whole lines.
    std::string text;
    for (const auto& piece : pieces)
        text += piece;
    return text;
}

// Hero::data is static and outlives a test, so it is reset on both sides: before, so that a test
// does not depend on what ran earlier, and after, so that its language and skills do not leak into
// later ones. Tests that set no language rely on the default being Russian.
class DescriptionTest : public ::testing::Test {
protected:
    DescriptionTest() { Hero::data = Hero::Data{}; }
    ~DescriptionTest() override { Hero::data = Hero::Data{}; }
};

// Only the fields that select a branch vary between cases: the language, the category and the
// durability. The remaining weapon values are fixed in the loop, which is why 3-7, 120, 2 and 4
// recur in the expected texts.
struct WeaponCase {
    const char* language;
    std::string category;
    int durability;
    std::string expected;
};

// Durability 39 is red and 40 is lime, so the pair pins the limit: below 40 counts as worn. The
// category is stored in Russian and translated for an English player, "Легкое" to "Light" and
// "Тяжелое" to "Heavy"; it also picks the wording of the skill line. An unknown category is
// printed as stored, even in English.
TEST_F(DescriptionTest, WeaponPieceByPiece) {
    const WeaponCase cases[] = {
        {"ENG", "Легкое", 39,
         Pieces({"Damage: <color=lime>",
                 "3",
                 "-",
                 "7",
                 "</color>",
                 "\nType: <color=lime>",
                 "Light",
                 "</color>",
                 "\nAv.Price: <color=white>",
                 "120",
                 "₽</color>",
                 "\nDurability: <color=red>",
                 "39",
                 "/100</color>",
                 "\nWeight: <color=white>",
                 "2",
                 "</color>",
                 "\n<color=yellow>LIGHT WEAPON REQUIRED SKILL: ",
                 "4",
                 "</color>"})},
        {"ENG", "Легкое", 40,
         Pieces({"Damage: <color=lime>3-7</color>\nType: <color=lime>Light</color>",
                 "\nAv.Price: <color=white>120₽</color>",
                 "\nDurability: <color=lime>40/100</color>", "\nWeight: <color=white>2</color>",
                 "\n<color=yellow>LIGHT WEAPON REQUIRED SKILL: 4</color>"})},
        {"RUS", "Тяжелое", 100,
         Pieces({"Урон: <color=lime>3-7</color>", "\nТип: <color=lime>Тяжелое</color>",
                 "\nСР.Цена: <color=white>120₽</color>",
                 "\nПрочность: <color=lime>100/100</color>", "\nВес: <color=white>2</color>",
                 "\n<color=yellow>ТРЕБУЕМЫЙ НАВЫК ВЛАДЕНИЯ ТЯЖЕЛЫМ ОРУЖИЕМ: 4</color>"})},
        {"RUS", "Легкое", 0,
         Pieces({"Урон: <color=lime>3-7</color>", "\nТип: <color=lime>Легкое</color>",
                 "\nСР.Цена: <color=white>120₽</color>",
                 "\nПрочность: <color=red>0/100</color>", "\nВес: <color=white>2</color>",
                 "\n<color=yellow>ТРЕБУЕМЫЙ НАВЫК ВЛАДЕНИЯ ЛЕГКИМ ОРУЖИЕМ: 4</color>"})},
        {"ENG", "Тяжелое", 40,
         Pieces({"Damage: <color=lime>3-7</color>\nType: <color=lime>Heavy</color>",
                 "\nAv.Price: <color=white>120₽</color>",
                 "\nDurability: <color=lime>40/100</color>", "\nWeight: <color=white>2</color>",
                 "\n<color=yellow>HEAVY WEAPON REQUIRED SKILL: 4</color>"})},
        // A category of neither kind has no skill line.
        {"ENG", "Метательное", 50,
         Pieces({"Damage: <color=lime>3-7</color>\nType: <color=lime>Метательное</color>",
                 "\nAv.Price: <color=white>120₽</color>",
                 "\nDurability: <color=lime>50/100</color>", "\nWeight: <color=white>2</color>"})},
    };
    // Each case gets a fresh Weapon, so no text or name from the case before can make a comparison
    // pass.
    for (const WeaponCase& one : cases) {
        Hero::data.language = one.language;
        Weapon weapon;
        weapon.nameRus = "Обрез";
        weapon.nameEng = "Sawn-off";
        weapon.minDamage = 3;
        weapon.maxDamage = 7;
        weapon.category = one.category;
        weapon.price = 120;
        weapon.durability = one.durability;
        weapon.weight = 2;
        weapon.requiredSkill = 4;
        weapon.ComposeDescription();
        EXPECT_EQ(weapon.description, one.expected) << one.language << " " << one.durability;
        // The language is a C string; wrapping it in std::string compares the characters, whereas
        // == on two char pointers would compare addresses.
        EXPECT_EQ(weapon.names, std::string(one.language) == "RUS" ? "Обрез" : "Sawn-off");
    }
}

// Both kinds must give the very same text for the same numbers, so there is one expected string
// per language. Protection keeps its fixed colour whatever its sign: -2 stays yellow, with no
// extra mark. Durability 12 is below 40 and therefore red.
TEST_F(DescriptionTest, HelmetAndBodyArmourShareTheirTemplate) {
    const std::string rus = Pieces(
        {"ФИЗ.защита: <color=orange>", "5", "</color>", "\nРАД.защита: <color=yellow>", "-2",
         "</color>", "\nСр.Цена: <color=white>", "80", "₽</color>", "\nПрочность: <color=red>",
         "12", "/100</color>", "\nВес: <color=white>", "3", "</color>"});
    const std::string eng =
        Pieces({"Armor: <color=orange>5</color>", "\nRAD.armor: <color=yellow>-2</color>",
                "\nAv.Price: <color=white>80₽</color>", "\nDurability: <color=red>12/100</color>",
                "\nWeight: <color=white>3</color>"});
    // The loop pairs each object's ItemMain pointer with pointers to its own armour, radiation and
    // durability fields, so one body fills and checks both kinds. Composing is called through
    // ItemMain and still has to reach the text of the real kind.
    Head head;
    Body body;
    for (auto [armour, armor, radArmor, durability] :
         {std::tuple<ItemMain*, int*, int*, int*>{&head, &head.armor, &head.radArmor,
                                                  &head.durability},
          {&body, &body.armor, &body.radArmor, &body.durability}}) {
        *armor = 5;
        *radArmor = -2;
        *durability = 12;
        armour->price = 80;
        armour->weight = 3;
        Hero::data.language = "RUS";
        armour->ComposeDescription();
        EXPECT_EQ(armour->description, rus) << armour->KindName();
        Hero::data.language = "ENG";
        // Composes the same object a second time: the English text must replace the Russian one,
        // not be added to it.
        armour->ComposeDescription();
        EXPECT_EQ(armour->description, eng) << armour->KindName();
    }
}

// In Russian the price label here is "СР.Цена", as for weapons, while helmets and body armour use
// "Ср.Цена"; the English label is the same for all of them. The difference is part of the expected
// text, so sharing one label between the kinds would break a test. Durability 40 is lime, the same
// limit as for weapons.
TEST_F(DescriptionTest, BackpackUsesTheCapitalPriceLabel) {
    Backpack backpack;
    backpack.slotsCount = 14;
    backpack.price = 300;
    backpack.durability = 40;
    backpack.weight = 1;
    backpack.ComposeDescription();
    EXPECT_EQ(backpack.description,
              Pieces({"Слотов: <color=lime>", "14", "</color>", "\nСР.Цена: <color=white>", "300",
                      "₽</color>", "\nПрочность: <color=lime>", "40", "/100</color>",
                      "\nВес: <color=white>", "1", "</color>"}));
    Hero::data.language = "ENG";
    backpack.ComposeDescription();
    EXPECT_EQ(
        backpack.description,
        Pieces({"Slots: <color=lime>14</color>", "\nAv.Price: <color=white>300₽</color>",
                "\nDurability: <color=lime>40/100</color>", "\nWeight: <color=white>1</color>"}));
}

// The five numbers in a row stand in the order health, energy, hungry, thirst, radiation, and the
// cases fill them by position. A 0 or an empty effect name means that the text has no line for it.
struct ConsumableCase {
    const char* language;
    int health, energy, hungry, thirst, radiation;
    std::string removeEffect, addEffect;
    int medicine;
    std::string expected;
};

// Value lines come first, in the order health, energy, hunger, thirst, then weight and price, then
// the removed and the added effect. A value line and the weight end with a line break, the price
// does not, and an effect line starts with one; so the text never ends in an empty line. A gain is
// written with a plus sign, a loss with just its minus. The bonus for medicine 9 is 9/2 = 4, and a
// negative health line shows none.
TEST_F(DescriptionTest, ConsumableShowsOnlyItsNonZeroValues) {
    const ConsumableCase cases[] = {
        {"RUS", 0, 0, 0, 30, 0, "", "", 0,
         Pieces({"Жажда: <color=lime>+", "30", "</color>\n", "Вес: <color=white>", "1",
                 "</color>\n", "Ср.Цена: <color=white>", "15", "₽</color>"})},
        // Radiation takes the opposite colours.
        {"ENG", 0, 0, 0, 0, -20, "", "", 0,
         Pieces({"RADS: <color=lime>", "-20", "</color>\n", "Weight: <color=white>1</color>\n",
                 "Av.Price: <color=white>15₽</color>"})},
        {"RUS", 0, 0, 0, 0, 20, "", "", 0,
         Pieces({"Радиация: <color=red>+20</color>\n", "Вес: <color=white>1</color>\n",
                 "Ср.Цена: <color=white>15₽</color>"})},
        // A positive health line shows the medicine bonus, the skill halved.
        {"ENG", 25, 0, 0, 0, 0, "", "", 9,
         Pieces({"Health: <color=lime>+", "25", "</color><color=yellow>(+", "4", ")</color>\n",
                 "Weight: <color=white>1</color>\n", "Av.Price: <color=white>15₽</color>"})},
        {"RUS", -10, -5, 12, -3, 0, "кровотечение", "сонливость", 9,
         Pieces({"Здоровье: <color=red>-10</color>\n", "Энергия: <color=red>-5</color>\n",
                 "Голод: <color=lime>+12</color>\n", "Жажда: <color=red>-3</color>\n",
                 "Вес: <color=white>1</color>\n", "Ср.Цена: <color=white>15₽</color>",
                 "\n<color=lime>Снимает эффект: ", "кровотечение", "</color>",
                 "\n<color=orange>Добавляет эффект: ", "сонливость", "</color>"})},
        // The stored effect names are Russian; an English player reads them in English, and a
        // name the rules do not know as it is stored.
        {"ENG", 0, 40, 0, 0, 0, "", "бодрость", 0,
         Pieces({"Energy: <color=lime>+40</color>\n", "Weight: <color=white>1</color>\n",
                 "Av.Price: <color=white>15₽</color>",
                 "\n<color=orange>Add effect: cheerfulness</color>"})},
        {"ENG", 0, 0, -8, 0, 0, "болезнь", "", 0,
         Pieces({"Hunger: <color=red>-8</color>\n", "Weight: <color=white>1</color>\n",
                 "Av.Price: <color=white>15₽</color>",
                 "\n<color=lime>Remove effect: disease</color>"})},
        {"ENG", 0, 0, 0, 5, 0, "кровотечение", "сонливость", 0,
         Pieces({"Thirst: <color=lime>+5</color>\n", "Weight: <color=white>1</color>\n",
                 "Av.Price: <color=white>15₽</color>",
                 "\n<color=lime>Remove effect: bleeding</color>",
                 "\n<color=orange>Add effect: drowsiness</color>"})},
        {"ENG", 0, 0, 0, 5, 0, "", "испуг", 0,
         Pieces({"Thirst: <color=lime>+5</color>\n", "Weight: <color=white>1</color>\n",
                 "Av.Price: <color=white>15₽</color>",
                 "\n<color=orange>Add effect: испуг</color>"})},
    };
    for (const ConsumableCase& one : cases) {
        Hero::data.language = one.language;
        // The shown bonus comes from the hero and not from the item, so the skill has to be in
        // place before composing.
        Hero::data.medicine = one.medicine;
        Consumables item;
        item.health = one.health;
        item.energy = one.energy;
        item.hungry = one.hungry;
        item.thirst = one.thirst;
        item.radiation = one.radiation;
        item.removeEffect = one.removeEffect;
        item.addEffect = one.addEffect;
        item.weight = 1;
        item.price = 15;
        item.ComposeDescription();
        EXPECT_EQ(item.description, one.expected);
    }
}

// The class has a field for the English text but keeps the Russian one only in description itself.
// Composing in Russian therefore leaves description alone, and composing in English overwrites it
// with descriptionEng. The name has a field for each language and can switch back and forth.
TEST_F(DescriptionTest, StuffKeepsItsRussianTextUntilComposedInEnglish) {
    Stuff stuff;
    stuff.nameRus = "Граната";
    stuff.nameEng = "Grenade";
    stuff.description = "Банка с порохом.";
    stuff.descriptionEng = "A tin of powder.";
    stuff.ComposeDescription();
    EXPECT_EQ(stuff.names, "Граната");
    EXPECT_EQ(stuff.description, "Банка с порохом.");
    Hero::data.language = "ENG";
    stuff.ComposeDescription();
    EXPECT_EQ(stuff.names, "Grenade");
    EXPECT_EQ(stuff.description, "A tin of powder.");
    // The Russian text is gone from this object for good.
    Hero::data.language = "RUS";
    // The object now mixes languages: names is taken afresh from nameRus, while description still
    // holds the English text. Code that needs the Russian text again has to start from an object
    // that was not composed in English.
    stuff.ComposeDescription();
    EXPECT_EQ(stuff.names, "Граната");
    EXPECT_EQ(stuff.description, "A tin of powder.");
}

// Covers all six kinds through ItemMain pointers, so a kind that composes its description but
// forgets its name fails here. English goes first and Russian second on the same object, which
// shows that the name is chosen anew at each call. KindName tells which kind failed.
TEST_F(DescriptionTest, EveryKindSwapsItsNameWithTheLanguage) {
    Weapon weapon;
    Head head;
    Body body;
    Backpack backpack;
    Stuff stuff;
    Consumables consumables;
    for (ItemMain* item :
         std::vector<ItemMain*>{&weapon, &head, &body, &backpack, &stuff, &consumables}) {
        item->nameRus = "Рус";
        item->nameEng = "Eng";
        Hero::data.language = "ENG";
        item->ComposeDescription();
        EXPECT_EQ(item->names, "Eng") << item->KindName();
        Hero::data.language = "RUS";
        item->ComposeDescription();
        EXPECT_EQ(item->names, "Рус") << item->KindName();
    }
}

}  // namespace
