/*
 * Uses consumable items on a live hero and checks what each use does to Hero::data, the popups,
 * the sounds and the cell. A test makes a template with Make, puts a copy into a cell with Carry
 * and calls Use on that copy, so fields have to be set on the template before Carry. Hero::data is
 * shared state that each use changes, so a test first sets the hero values it will compare.
 * Reading Played() also empties the record of sounds, which makes the order of those calls matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/items/item_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class ConsumablesTest : public ItemFixture {
protected:
    // Runs after the ItemFixture constructor has built the screen and the hero, so health 50
    // replaces whatever the start-up gave. The bare Played() drops sounds recorded so far.
    ConsumablesTest() {
        AddSounds({"Кнопка1", "Бинт", "Сообщение"});
        Played();
        Hero::data.health = 50;
    }
    // Counts copies rather than mere presence, so a duplicated effect shows up as 2.
    int Count(const std::string& effect) {
        const auto& effects = Hero::data.effects;
        return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
    }
};

// The bonus is half the skill, rounded down, and applies to positive health only: 50 + 20 + 7/2 =
// 73, while -10 with medicine 9 gives plain 40. A change of 0 earns no bonus either, so 50 stays
// 50.
TEST_F(ConsumablesTest, HealingGetsHalfTheMedicineSkillAndHarmDoesNot) {
    const struct {
        int health;
        int medicine;
        int after;
    } cases[] = {{20, 7, 73}, {20, 0, 70}, {-10, 9, 40}, {0, 9, 50}};
    for (const auto& one : cases) {
        Hero::data.health = 50;
        Hero::data.medicine = one.medicine;
        auto& medkit = Make<Consumables>("Аптечка");
        medkit.health = one.health;
        Carry(medkit, 0).Use();
        EXPECT_EQ(Hero::data.health, one.after) << one.health << " " << one.medicine;
        Ticks(1);
    }
}

TEST_F(ConsumablesTest, AppliesEveryValueAndPlaysItsSoundOrTheDefault) {
    auto& ration = Make<Consumables>("Сухпаек");
    ration.energy = 10;
    ration.hungry = 30;
    ration.thirst = -5;
    ration.radiation = 8;
    // One point of radiation protection on each worn piece, so 8 taken in becomes 8 - 1 - 1 = 6.
    Hero::data.head->radArmor = Hero::data.body->radArmor = 1;
    Hero::data.energy = 50;
    Hero::data.hungry = 50;
    Hero::data.thirst = 50;
    Carry(ration, 0).Use();
    EXPECT_EQ(Hero::data.energy, 60);
    EXPECT_EQ(Hero::data.hungry, 80);
    EXPECT_EQ(Hero::data.thirst, 45);
    EXPECT_EQ(Hero::data.rads, 6) << "less the worn armour's protection";
    EXPECT_EQ(Played().front(), "Кнопка1") << "an empty audioName plays the default";

    auto& bandage = Make<Consumables>("Бинт");
    bandage.audioName = "Бинт";
    Carry(bandage, 0).Use();
    EXPECT_EQ(Played(), Strings{"Бинт"});
}

// All of the item's values are 0, yet using it still runs the energy and hunger rules on the
// hero's present levels. Energy is handled before hunger, which fixes the order of both the popups
// and the sounds; the hunger popup is preceded by its own growl.
TEST_F(ConsumablesTest, ZeroChangesStillRunTheRulesAtTheHerosLevel) {
    AddSounds({"Урчание"});
    Played();
    Hero::data.energy = 0;
    Hero::data.hungry = 10;
    Carry(Make<Consumables>("Пустышка"), 0).Use();
    EXPECT_EQ(Hero::data.health, 45) << "no energy costs health even for a change of 0";
    EXPECT_EQ(PopupTitles(), (Strings{"Истощение", "Сильный голод"}));
    EXPECT_EQ(Played(), (Strings{"Кнопка1", "Сообщение", "Урчание", "Сообщение"}));
}

TEST_F(ConsumablesTest, EffectsAreRemovedBeforeTheyAreAdded) {
    Hero::data.effects = {"кровотечение"};
    auto& bandage = Make<Consumables>("Бинт");
    bandage.removeEffect = "кровотечение";
    Carry(bandage, 0).Use();
    EXPECT_EQ(Count("кровотечение"), 0);

    auto& coffee = Make<Consumables>("Кофе");
    coffee.addEffect = "бодрость";
    for (int i = 0; i < 3; ++i)
        Carry(coffee, i).Use();
    EXPECT_EQ(Count("бодрость"), 1) << "added once however often it is used";

    // Removing and adding the same effect tells the order apart: removal first leaves 1, removal
    // last would leave 0.
    auto& both = Make<Consumables>("Отвар");
    both.removeEffect = both.addEffect = "сонливость";
    Carry(both, 3).Use();
    EXPECT_EQ(Count("сонливость"), 1);
}

TEST_F(ConsumablesTest, AUsedItemLeavesItsCellAndCannotBeUsedAgain) {
    auto& water = Make<Consumables>("Вода");
    water.thirst = 20;
    Hero::data.thirst = 10;
    Carry(water, 5).FillMainMessage();
    ASSERT_EQ(Popups().size(), 1u);
    // The same button pointer serves both clicks, with no tick between them. The second click must
    // find the item already used: thirst goes from 10 to 30, where a second use would make it 50.
    auto* use = Popups()[0]->Find<Button>("Use");
    ASSERT_NE(use, nullptr);
    use->Click();
    use->Click();  // again before the frame ends
    EXPECT_EQ(Hero::data.thirst, 30);
    EXPECT_EQ(InCell(5), nullptr);
    EXPECT_TRUE(Popups().empty()) << "its popup closed with it";
    // A further frame shows that nothing left over from the second click is applied late.
    Ticks(1);
    EXPECT_EQ(Hero::data.thirst, 30);
    EXPECT_EQ(Played(), Strings{"Кнопка1"}) << "used exactly once";
}

}  // namespace
