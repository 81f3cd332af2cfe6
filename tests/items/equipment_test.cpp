/*
 * Follows an item from Use() to the hero's record. A refused item stays in its cell and a popup
 * says why; an accepted one leaves its cell and is worn at once, while the old item returns to the
 * inventory only after a short wait. The tests therefore check some things right after the call
 * and others a few ticks later, through the cells, the popups and the list of sounds played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/items/item_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class EquipmentTest : public ItemFixture {
protected:
    // Registers the sounds that the tests expect to hear. Reading the played list also clears it,
    // so the call at the end lets each test start with an empty one.
    EquipmentTest() {
        AddSounds({"Перезарядка", "Дыхание", "ДлиннаяМолния", "Сообщение"});
        Played();
    }
};

// One attempt to take up a weapon that needs skill 5: the hero's two skills, the language, and
// either success or the exact refusal text, which is left empty on success.
struct SkillCase {
    std::string category;
    int light;
    int heavy;
    const char* language;
    bool taken;
    std::string refusal;
};

TEST_F(EquipmentTest, WeaponSkillCheckByCategory) {
    // The limit itself is enough: 5 passes and 4 does not. The rows with 30 in the other skill
    // show that only the skill of the weapon's own category counts.
    const SkillCase cases[] = {
        {"Легкое", 5, 0, "RUS", true, ""},
        {"Легкое", 4, 30, "RUS", false,
         "Мой навык владения <color=yellow>ЛЕГКИМ</color> оружием ниже требуемого."},
        {"Легкое", 4, 0, "ENG", false,
         "My skill <color=yellow>LIGHT WEAPON</color> below required."},
        {"Тяжелое", 0, 5, "ENG", true, ""},
        {"Тяжелое", 30, 4, "RUS", false,
         "Мой навык владения <color=yellow>ТЯЖЕЛЫМ</color> оружием ниже требуемого."},
        {"Тяжелое", 30, 4, "ENG", false,
         "My skill <color=yellow>HEAVY WEAPON</color> below required."},
    };
    int index = 0;
    for (const SkillCase& one : cases) {
        Hero::data.language = one.language;
        Hero::data.lightWeapon = one.light;
        Hero::data.heavyWeapon = one.heavy;
        // The number keeps the names apart. With one name for all, a refused weapon could not be
        // told from the one worn since an earlier case.
        auto& weapon = Make<Weapon>("Ружье " + std::to_string(index++));
        weapon.category = one.category;
        weapon.requiredSkill = 5;
        Weapon& carried = Carry(weapon, 0);
        carried.Use();
        // Long enough for the replaced weapon to come back, so that it does not drop into a cell
        // during the next case.
        Ticks(3);
        if (one.taken) {
            EXPECT_EQ(Hero::data.weapon->nameRus, weapon.nameRus);
            EXPECT_EQ(Played().front(), "Перезарядка");
        } else {
            EXPECT_NE(Hero::data.weapon->nameRus, weapon.nameRus);
            EXPECT_EQ(PopupTitles(), Strings{Hero::data.Text("Ошибка", "Error")})
                << "the player's language";
            EXPECT_EQ(PopupTexts(), Strings{one.refusal});
            EXPECT_EQ(Played(), Strings{"Сообщение"}) << "no reload sound";
            EXPECT_EQ(InCell(0), &carried) << "nothing changes";
        }
        // Popups and cells are cleared because the next case compares the whole popup list and an
        // accepted weapon leaves the old one in the grid.
        CloseAllPopups();
        Cell(0).Empty();
        Cell(1).Empty();
        Ticks(1);
    }
}

TEST_F(EquipmentTest, WeaponOfNoKnownCategoryDoesNothingAtAll) {
    auto& weapon = Carry(Make<Weapon>("Праща"), 0);
    weapon.category = "Метательное";
    // Both skills are far above any need here, so it is the unknown category alone that stops the
    // weapon.
    Hero::data.lightWeapon = Hero::data.heavyWeapon = 30;
    weapon.Use();
    Ticks(3);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(InCell(0), &weapon);
}

TEST_F(EquipmentTest, BackpackWithFewerSlotsIsRefusedAndNamed) {
    Wear(12);
    Backpack& smaller = Carry(Make<Backpack>("Сумка", "rare"), 0);
    // One slot fewer than the worn twelve, the nearest size that is still refused; the same bag is
    // later tried with exactly twelve.
    smaller.slotsCount = 11;
    smaller.MarkChanged();
    smaller.Use();
    EXPECT_EQ(PopupTitles(), Strings{"Ошибка"});
    EXPECT_EQ(PopupTexts(), Strings{"Мой рюкзак лучше, чем <color=#37a49d>[Сумка]</color>."});
    CloseAllPopups();

    Hero::data.language = "ENG";
    smaller.Use();
    EXPECT_EQ(PopupTitles(), Strings{"Error"});
    // The name as composed when the copy was made: a refusal recomposes nothing.
    EXPECT_EQ(PopupTexts(), Strings{"My backpack is better, than <color=#37a49d>[Сумка]</color>."});
    CloseAllPopups();

    smaller.slotsCount = 12;
    smaller.MarkChanged();
    // Throws away the sounds of the two refusals, so that the first one read below belongs to the
    // successful use.
    Played();
    smaller.Use();
    Ticks(3);
    EXPECT_EQ(Hero::data.backpack->nameRus, "Сумка") << "as many slots as the worn one will do";
    EXPECT_EQ(Played().front(), "ДлиннаяМолния");
}

TEST_F(EquipmentTest, UsingTheWornItemPlaysItsSoundAndSaysItIsEquipped) {
    Hero::data.head->Use();
    EXPECT_EQ(PopupTitles(), Strings{"Ошибка"});
    EXPECT_EQ(PopupTexts(),
              Strings{"<color=#7a9c65>[" + Hero::data.head->names + "]</color> уже экипирован."});
    // The order is part of the check: the item's own sound comes first, then the popup's.
    EXPECT_EQ(Played(), (Strings{"Дыхание", "Сообщение"}));
    Hero::data.language = "ENG";
    Hero::data.body->Use();
    EXPECT_EQ(PopupTexts().back(),
              "<color=#7a9c65>[" + Hero::data.body->names + "]</color> already equipped.");
}

TEST_F(EquipmentTest, OldItemGoesIntoTheFreedCellOfAFullInventoryAfterTheWait) {
    Wear(6);
    FillCells(6);
    // An unusual value marks the old helmet, so its return with 23 proves that the worn item
    // itself was kept, not a fresh one from a template.
    Hero::data.head->durability = 23;
    std::string oldName = Hero::data.head->nameRus;
    auto& helmet = Make<Head>("Каска", "rare");
    helmet.armor = 4;
    // The helmet takes over cell 3 of the six filled ones, so the only room for the old helmet
    // will be the cell that this one frees.
    Head& carried = Carry(helmet, 3);

    carried.Use();
    EXPECT_EQ(InCell(3), nullptr) << "the cell is free at once";
    ASSERT_TRUE(Hero::data.head);
    EXPECT_NE(Hero::data.head.get(), &carried) << "the record wears its own copy";
    EXPECT_EQ(Hero::data.head->armor, 4);
    EXPECT_EQ(PopupTitles(), Strings{"Сообщение"});
    EXPECT_EQ(PopupTexts(), Strings{"Я экипировал <color=#37a49d>[Каска]</color>."});

    Ticks(1);  // 0.02 s: still waiting
    EXPECT_EQ(InCell(3), nullptr);
    // The second tick brings the time to 0.04 s, which is past the wait.
    Ticks(1);
    ASSERT_NE(InCell(3), nullptr) << "no popup for a full inventory";
    EXPECT_EQ(InCell(3)->nameRus, oldName);
    EXPECT_EQ(static_cast<Head*>(InCell(3))->durability, 23) << "it keeps its condition";
    EXPECT_EQ(PopupTitles(), Strings{"Сообщение"});
    EXPECT_TRUE(Store::Current().HasKey("Slot3")) << "the cells are stored after the add";
}

TEST_F(EquipmentTest, OldItemTakesTheFirstFreeCellAndALargerBackpackRetintsAtOnce) {
    Wear(10);
    auto& bigger = Make<Backpack>("Баул", "myth");
    bigger.slotsCount = 20;
    Backpack& carried = Carry(bigger, 4);
    std::string oldName = Hero::data.backpack->nameRus;
    carried.Use();
    // Cell 15 is outside the old ten slots and inside the new twenty, so its colour shows that the
    // new size is used before any tick has run.
    EXPECT_EQ(Cell(15).frame->color, ItemStorage::mythColor) << "tinted for the new backpack";
    Ticks(2);
    // The new backpack came from cell 4, but cells 0 to 3 are free as well, and the old one goes
    // to the first of them.
    ASSERT_NE(InCell(0), nullptr);
    EXPECT_EQ(InCell(0)->nameRus, oldName);
    EXPECT_EQ(InCell(4), nullptr);
}

TEST_F(EquipmentTest, WithNoFreeCellAtTheAddTheOldItemIsLost) {
    Wear(3);
    // With cells 0 and 1 filled and the armour in cell 2, all three slots are taken until the
    // armour is put on.
    FillCells(2);
    Body& armour = Carry(Make<Body>("Бронежилет"), 2);
    armour.Use();
    // This happens during the wait, after the cell was freed and before the old armour is added,
    // so the add finds no room.
    Carry(Make<Stuff>("Гвозди"), 2);  // someone takes the freed cell first
    Ticks(2);
    EXPECT_EQ(PopupTitles(), (Strings{"Сообщение", "Инвентарь полон"}));
    EXPECT_EQ(PopupTexts().back(), "В моем рюкзаке не хватает места для новых предметов.");
    EXPECT_EQ(Hero::data.body->nameRus, "Бронежилет");
}

TEST_F(EquipmentTest, AnItemPutOnFromBeyondAFullBackpackLeavesItsCellToTheOldOne) {
    Wear(3);
    FillCells(3);
    std::string oldName = Hero::data.head->nameRus;
    // New items are never placed in cell 7 with three slots worn, so the old helmet can get there
    // only by taking the exact cell that the new one left.
    Carry(Make<Head>("Каска"), 7).Use();  // a cell the backpack does not reach
    Ticks(2);
    EXPECT_EQ(PopupTitles(), Strings{"Сообщение"}) << "nothing is lost";
    ASSERT_NE(InCell(7), nullptr);
    EXPECT_EQ(InCell(7)->nameRus, oldName);
}

TEST_F(EquipmentTest, EquipMessageNamesTheNewItemInTheLanguageOfTheMoment) {
    Hero::data.language = "ENG";
    auto& armour = Make<Body>("Кираса", "legend");
    Carry(armour, 0).Use();
    EXPECT_EQ(PopupTitles(), Strings{"Message"});
    EXPECT_EQ(PopupTexts(), Strings{"I equipped <color=#c1599e>[Кираса (eng)]</color>."});
    EXPECT_EQ(Played().front(), "ДлиннаяМолния");
}

TEST_F(EquipmentTest, WornItemCellsOpenTheirItemsPopups) {
    auto* button = engine.ActiveScene()->Find<Button>("Inventory/Worn/Weapon");
    ASSERT_NE(button, nullptr);
    button->Click();
    ASSERT_EQ(Popups().size(), 1u);
    // The popup's node name shows that a weapon opens the weapon's own kind of popup.
    EXPECT_EQ(Popups()[0]->name, "WeaponMessage");
    EXPECT_EQ(Popups()[0]->nameText->text, Hero::data.weapon->names);
}

}  // namespace
