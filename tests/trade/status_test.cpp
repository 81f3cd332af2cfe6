/*
 * Writes to the hero's record, runs ticks and reads back the labels, bars and indicators of the
 * hero panel. Labels are read after a single tick, while the health, energy and weapon bars glide
 * towards their values, so tests that want them settled run 300 ticks first. Where a test sets a
 * worn item's fields by hand, it calls WornChanged before the ticks that should show them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/weapon.h"
#include "tests/trade/trade_fixture.h"
#include "ui/about_me.h"
#include "ui/hero_main_info.h"

namespace {

class StatusTest : public TradeFixture {
protected:
    StatusTest() {
        Click("Tabs/HeroTab");
        // At a twentieth of the gap per tick, a gap of 100 shrinks to about 0.00002 after 300
        // ticks, well inside the 0.01 tolerances below.
        Ticks(300);  // the bars have reached the hero's values
    }
    HeroMainInfo& info() { return *scene().Find<HeroMainInfo>("HeroPanel/Status"); }
    AboutMe& sheet() { return *scene().Find<AboutMe>("HeroPanel/Sheet"); }
};

TEST_F(StatusTest, ANumberChangesAtOnceWhileItsBarGlidesAFifthOfTheWayIn45Ticks) {
    ASSERT_NEAR(info().healthSlider->Value(), 100, 0.01);
    hero.HealthControl(-40);
    Ticks(1);
    EXPECT_EQ(info().healthText->text, "60/100");
    // With the tick above this makes 44. Each tick keeps 0.95 of the gap of 40, so about 4.19 is
    // left after 44 ticks and 3.98 after 45, which puts the crossing of 64 on the very next tick.
    Ticks(43);
    EXPECT_GT(info().healthSlider->Value(), 64) << "after 44 ticks still more than 4 away";
    Ticks(1);
    EXPECT_LT(info().healthSlider->Value(), 64) << "after 45 ticks within 4 of 60";
    EXPECT_NEAR(info().healthSlider->Value(), 60 + 40 * std::pow(0.95, 45), 0.01);
}

// A skill's raised maximum is the bar's end: a hero at full health shows a full bar.
TEST_F(StatusTest, HealthAndEnergyBarsRunToTheirMaxima) {
    hero.maxHealth = hero.health = 125;
    hero.maxEnergy = hero.energy = 140;
    Ticks(300);
    EXPECT_EQ(info().healthSlider->maxValue, 125);
    EXPECT_NEAR(info().healthSlider->Value(), 125, 0.01);
    EXPECT_EQ(info().energySlider->maxValue, 140);
    EXPECT_NEAR(info().energySlider->Value(), 140, 0.01);
    EXPECT_EQ(info().healthText->text, "125/125");
}

TEST_F(StatusTest, EachEffectIndicatorShowsExactlyWhileTheHeroHasTheEffect) {
    hero.GetEffect("болезнь");
    Ticks(1);
    EXPECT_TRUE(info().disease->ActiveSelf());
    // The other three are checked too, so an indicator tied to the wrong effect would be caught.
    EXPECT_FALSE(info().bleeding->ActiveSelf());
    EXPECT_FALSE(info().cheerfulness->ActiveSelf());
    EXPECT_FALSE(info().drowsiness->ActiveSelf());
    hero.RemoveEffect("болезнь");
    Ticks(1);
    EXPECT_FALSE(info().disease->ActiveSelf());
}

TEST_F(StatusTest, TheFiguresAndTheWornItemsAreTheRecords) {
    hero.rubles = 1234;
    hero.rads = 17;
    hero.commonDetails = 5;
    hero.rareDetails = 2;
    Ticks(1);
    EXPECT_EQ(info().rublesText->text, "1234");
    EXPECT_EQ(info().radiationText->text, "17");
    // The expected text is built from the hero's own items, so the test does not depend on which
    // ones a fresh hero wears.
    EXPECT_EQ(info().damageText->text, std::to_string(hero.weapon->minDamage) + "-" +
                                           std::to_string(hero.weapon->maxDamage));
    EXPECT_EQ(info().armorText->text, std::to_string(hero.head->armor + hero.body->armor));
    EXPECT_EQ(info().weightText->text,
              std::to_string(Inventory::weight) + "/" + std::to_string(hero.maxWeight));
    EXPECT_EQ(info().commonDetailsText->text, "5");
    // Pointers are compared: the panel must show the very item the hero wears, not an equal copy.
    EXPECT_EQ(info().weapon->Item(), hero.weapon.get());
    EXPECT_EQ(info().backpack->Item(), hero.backpack.get());
    hero.weapon->durability = 30;
    WornChanged();
    Ticks(300);
    EXPECT_NEAR(info().weaponSlider->Value(), 30, 0.1);

    scene().Find<Button>("HeroPanel/Status/Frame/Worn/Weapon/WornWeapon/Open")->Click();
    Ticks(1);
    EXPECT_EQ(TopTitle(), hero.weapon->names) << "a worn item opens its popup";
}

TEST_F(StatusTest, OneMissingArmourPieceStillCountsTheOther) {
    // The four values are all different, so 10 and 20 can come only from the body piece; counting
    // the head as well would give 13 and 24.
    hero.head->armor = 3;
    hero.head->radArmor = 4;
    hero.body->armor = 10;
    hero.body->radArmor = 20;
    WornChanged();
    hero.head = {};
    Ticks(1);
    EXPECT_EQ(info().armorText->text, "10");
    EXPECT_EQ(info().radArmorText->text, "20");
}

// The bar's ceiling is the experience the level is full at: at level 1, 370.
TEST_F(StatusTest, TheExperienceBarFillsJustAsTheNextLevelComesAndTheSheetShowsTheFactions) {
    struct Case {
        int exp;
        float shown;
    };
    for (Case c : {Case{360, 360}, Case{370, 370}}) {
        hero.exp = c.exp;
        Ticks(1);
        EXPECT_EQ(sheet().expSlider->maxValue, 370) << c.exp;
        // Compared exactly after one tick: this bar jumps to its value instead of gliding.
        EXPECT_EQ(sheet().expSlider->Value(), c.shown) << c.exp;
    }
    // Writing 370 straight into the record left the level alone. The point goes through
    // GetExperience, which raises the level at 371.
    hero.GetExperience(1);
    Ticks(1);
    EXPECT_EQ(hero.level, 2) << "one point more than a full bar";
    EXPECT_EQ(sheet().expSlider->maxValue, 490);
    // The point beyond 370 does not show on the new level's bar.
    EXPECT_EQ(sheet().expSlider->Value(), 0);
    hero.redCommitte = -40;
    hero.commune = 100;
    Ticks(1);
    EXPECT_EQ(sheet().level->text, "2");
    EXPECT_EQ(sheet().days->text, "1");
    EXPECT_EQ(sheet().redCommiteText->text, "-40");
    // A negative standing must keep its sign on the bar as well as in the label.
    EXPECT_EQ(sheet().redCommiteSlider->Value(), -40);
    EXPECT_EQ(sheet().communeSlider->Value(), 100);
    EXPECT_EQ(sheet().location->text, hero.currentLocation->names);
    EXPECT_EQ(sheet().profession->text, "Грузчик");
}

TEST_F(StatusTest, APanelWithoutPartsLabelsShowsEverythingElse) {
    // With both labels unset the panel's update has to pass over them; the rubles text changing
    // shows that the rest of it still ran.
    info().commonDetailsText = nullptr;
    info().rareDetailsText = nullptr;
    hero.rubles = 77;
    Ticks(1);
    EXPECT_EQ(info().rublesText->text, "77");
}

}  // namespace
