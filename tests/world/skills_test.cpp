/*
 * Upgrades skills by clicking their plus buttons and compares the hero's record and the labels
 * with what each click should change. The tests write points and skill levels straight into the
 * hero's record, then open the screen, since the buttons are shown or hidden from those values at
 * that moment. After an upgrade the screen updates its buttons by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "hero/skills.h"
#include "tests/world/world_fixture.h"

namespace {

// Names of the scene nodes, used to build paths. Each must exist in the scene, as Plus
// dereferences what it finds without a check.
const char* const kSkillNodes[] = {"Strength",    "Medicine",    "Endurance",
                                   "Carrying",    "Agility",     "Accuracy",
                                   "HeavyWeapon", "LightWeapon", "Intelligence"};

class SkillsTest : public WorldFixture {
protected:
    // Goes by way of another tab, so the screen is shown anew even if it was already open.
    void OpenSkills() {
        Click("Tabs/InventoryTab");
        Click("Tabs/SkillsTab");
    }
    Node& Plus(const std::string& skill) { return *scene().Find("Skills/List/" + skill + "/Plus"); }
    std::string Value(const std::string& skill) {
        return scene().Find<Label>("Skills/List/" + skill + "/Text")->text;
    }
    int PlusesShown() {
        int shown = 0;
        for (const char* skill : kSkillNodes)
            shown += Plus(skill).ActiveSelf() ? 1 : 0;
        return shown;
    }
    // A reference, not a copy: the tests and the screen work on the same record.
    Hero::Data& hero = Hero::data;
};

TEST_F(SkillsTest, EachUpgradeRaisesItsSkillAndItsCeilingForAPoint) {
    struct Case {
        const char* skill;
        int Hero::Data::*value;
        // Null for a skill that raises no ceiling; its step is then 0.
        int Hero::Data::*ceiling;
        int step;
    };
    const Case cases[] = {
        {"Strength", &Hero::Data::strength, &Hero::Data::maxHealth, 5},
        {"Endurance", &Hero::Data::endurance, &Hero::Data::maxEnergy, 5},
        {"Carrying", &Hero::Data::carrying, &Hero::Data::maxWeight, 2},
        {"Medicine", &Hero::Data::medicine, nullptr, 0},
        {"Agility", &Hero::Data::agility, nullptr, 0},
        {"Accuracy", &Hero::Data::accuracy, nullptr, 0},
        {"HeavyWeapon", &Hero::Data::heavyWeapon, nullptr, 0},
        {"LightWeapon", &Hero::Data::lightWeapon, nullptr, 0},
        {"Intelligence", &Hero::Data::intelligence, nullptr, 0},
    };
    // Enough for all 27 upgrades below, so no plus disappears for want of points.
    hero.points = 100;
    OpenSkills();
    for (const Case& c : cases) {
        // Taken afresh for each skill, because the points and ceilings changed by earlier rows
        // carry over.
        Hero::Data before = hero;
        for (int i = 0; i < 3; ++i)
            Click(std::string("Skills/List/") + c.skill + "/Plus");
        EXPECT_EQ(hero.*c.value, before.*c.value + 3) << c.skill;
        EXPECT_EQ(hero.points, before.points - 3) << c.skill;
        EXPECT_EQ(Value(c.skill), std::to_string(hero.*c.value) + "/30") << c.skill;
        EXPECT_EQ(hero.health, before.health) << c.skill << ": the current values stay";
        EXPECT_EQ(hero.energy, before.energy) << c.skill;
        for (int Hero::Data::*ceiling :
             {&Hero::Data::maxHealth, &Hero::Data::maxEnergy, &Hero::Data::maxWeight}) {
            // All three ceilings are checked for every skill, so a rise in the wrong one is
            // caught. Three clicks on Strength add 15 to maxHealth and nothing to the others; a
            // null ceiling matches none of them.
            int expected = before.*ceiling + (ceiling == c.ceiling ? 3 * c.step : 0);
            EXPECT_EQ(hero.*ceiling, expected) << c.skill;
        }
    }
    // Nine skills at three points each take 27 from 100.
    EXPECT_EQ(scene().Find<Label>("Skills/Points/Value")->text, "73");
}

TEST_F(SkillsTest, TheLastPointHidesEveryPlus) {
    hero.points = 1;
    OpenSkills();
    EXPECT_EQ(PlusesShown(), 9);
    Click("Skills/List/Agility/Plus");
    EXPECT_EQ(hero.agility, 1);
    EXPECT_EQ(hero.points, 0);
    EXPECT_EQ(PlusesShown(), 0);
    EXPECT_EQ(scene().Find<Label>("Skills/Points/Value")->text, "0");

    hero.points = 5;  // a level gained with the screen open
    Ticks(5);
    EXPECT_EQ(PlusesShown(), 0) << "points won while open wait for the screen to show again";
    OpenSkills();
    EXPECT_EQ(PlusesShown(), 9);
}

TEST_F(SkillsTest, ASkillAtTheCapLosesOnlyItsOwnPlus) {
    hero.points = 4;
    // One below the cap, so a single click reaches it, while Strength starts at the cap.
    hero.lightWeapon = 29;
    hero.strength = 30;
    OpenSkills();
    EXPECT_EQ(PlusesShown(), 8) << "a skill already at 30 shows no plus";
    EXPECT_FALSE(Plus("Strength").ActiveSelf());
    EXPECT_TRUE(Plus("LightWeapon").ActiveSelf());
    Click("Skills/List/LightWeapon/Plus");
    EXPECT_EQ(Value("LightWeapon"), "30/30");
    EXPECT_FALSE(Plus("LightWeapon").ActiveSelf());
    EXPECT_EQ(PlusesShown(), 7);
    EXPECT_EQ(hero.points, 3);
}

}  // namespace
