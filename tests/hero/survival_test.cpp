/*
 * Drives the hero's health, energy, satiety and water through their control methods and checks the
 * limited values, the popups and the sounds that result. A test writes a starting value straight
 * into the shared hero data, makes a change, then reads the outcome back. Popups pile up until
 * closed, while Played() hands over the sounds since its last call, so loops must mind what
 * earlier rounds left. Bleeding is random, so its tests count over many calls or repeat until it
 * strikes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/game_fixture.h"

namespace {

using Strings = std::vector<std::string>;
const std::string kBleeding = "кровотечение";

class SurvivalTest : public GameFixture {
protected:
    SurvivalTest() {
        AddSounds({"Сообщение", "Кардиограф0", "Урчание", "Глотание", "Радиация", "РадОпасность"});
    }
    // A reference to the one global hero, so a write through it is what the control methods work
    // on.
    Hero::Data& hero = Hero::data;
};

TEST_F(SurvivalTest, HealthIsKeptInRangeAndZeroShowsTheDefeatPanel) {
    hero.health = 80;
    // 80 + 50 = 130 is cut to the ceiling of 100; below, 25 - 30 = -5 is raised to 0, which also
    // opens the panel.
    hero.HealthControl(50);
    EXPECT_EQ(hero.health, 100);
    EXPECT_FALSE(loseTab->ActiveSelf());

    hero.health = 25;
    hero.HealthControl(-30);
    EXPECT_EQ(hero.health, 0);
    EXPECT_TRUE(loseTab->ActiveSelf());
}

TEST_F(SurvivalTest, HeartbeatPlaysOnlyFrom11To19) {
    struct Case {
        int landing;
        bool heartbeat;
    };
    // 11 and 19 are the inclusive ends of the band, 10 and 20 lie just outside. Starting each
    // round at 50 shows that the health after the change decides.
    for (Case c :
         {Case{10, false}, Case{11, true}, Case{15, true}, Case{19, true}, Case{20, false}}) {
        hero.health = 50;
        hero.HealthControl(c.landing - 50);
        EXPECT_EQ(hero.health, c.landing);
        // The exact comparison works in a loop because Played() starts afresh after a call;
        // otherwise the round for 15 would also hold the beat from 11.
        EXPECT_EQ(Played(), c.heartbeat ? Strings{"Кардиограф0"} : Strings{})
            << "health " << c.landing;
    }
}

TEST_F(SurvivalTest, BleedingCostsFiveHealthOnAboutAQuarterOfAllChanges) {
    hero.HealthControl(0);
    EXPECT_TRUE(Popups().empty()) << "no bleeding without the effect";

    hero.GetEffect(kBleeding);
    // Lifts the ceiling far above 503; at the usual 100 the clamp would hide whether bleeding took
    // its 5.
    hero.maxHealth = 1000000;
    int bled = 0;
    const int calls = 4000;
    for (int i = 0; i < calls; ++i) {
        hero.health = 500;
        hero.HealthControl(i % 2 == 0 ? +3 : 0);  // healing bleeds too
        int expected = i % 2 == 0 ? 503 : 500;
        if (hero.health == expected - 5) {
            ++bled;
        } else {
            ASSERT_EQ(hero.health, expected);
        }
    }
    // At a chance of one in four, 4000 calls bleed about 1000 times with a standard deviation near
    // 27, so limits of 800 and 1200 leave ample room for chance.
    EXPECT_GT(bled, calls * 20 / 100);
    EXPECT_LT(bled, calls * 30 / 100);
    auto popups = Popups();
    ASSERT_EQ(static_cast<int>(popups.size()), bled);
    EXPECT_EQ(popups[0]->nameText->text, "Кровотечение");
    EXPECT_EQ(popups[0]->descText->text,
              "У меня кровотечение. Нужно перевязать рану.\n<color=red>-5 здоровья.</color>");
}

// The bleeding loss lands before the heartbeat, the defeat and the ceiling are looked at.
TEST_F(SurvivalTest, BleedingComesBeforeTheOtherHealthChecks) {
    hero.GetEffect(kBleeding);
    struct Case {
        int start;
        int change;
        int result;
        bool heartbeat;
        bool defeated;
    };
    // Each row would end differently in another order: 100 + 10 - 5 = 105 is cut to 100, where
    // cutting first would leave 95; 24 - 5 = 19 enters the heartbeat band that 24 is outside; 3 -
    // 5 = -2 becomes 0 and a defeat.
    for (Case c : {Case{100, 10, 100, false, false}, Case{24, 0, 19, true, false},
                   Case{3, 0, 0, false, true}}) {
        // An open popup is what ends the loop below, so those of the previous row must be gone
        // first, and so must its sounds.
        for (Message* popup : Popups())
            popup->CloseMessage();
        Ticks(1);
        Played();
        // Repeats the change until bleeding strikes. Attempts without it end at 100, 24 or 3, all
        // outside the heartbeat band, so a beat in the collected sounds can only come from the
        // bleeding one.
        while (Popups().empty()) {
            loseTab->SetActive(false);
            hero.health = c.start;
            hero.HealthControl(c.change);
        }
        EXPECT_EQ(hero.health, c.result) << c.start << " " << c.change;
        Strings played = Played();
        bool heard = std::find(played.begin(), played.end(), "Кардиограф0") != played.end();
        EXPECT_EQ(heard, c.heartbeat) << c.start << " " << c.change;
        EXPECT_EQ(loseTab->ActiveSelf(), c.defeated) << c.start << " " << c.change;
    }
}

TEST_F(SurvivalTest, BleedingPopupInEnglish) {
    hero.language = "ENG";
    hero.GetEffect(kBleeding);
    while (Popups().empty()) {
        hero.health = 100;
        hero.HealthControl(0);
    }
    EXPECT_EQ(Popups()[0]->nameText->text, "Bleeding");
    EXPECT_EQ(Popups()[0]->descText->text,
              "I'm bleeding. Need to bandage the wound.\n<color=red>-5 health.</color>");
}

TEST_F(SurvivalTest, ExhaustionCostsHealthAndWarnsOncePerExhaustion) {
    hero.energy = 3;
    // 3 - 4 = -1 stops at 0, the call answers false and 9 health is lost.
    EXPECT_FALSE(hero.EnergyControl(-4));
    EXPECT_EQ(hero.energy, 0);
    EXPECT_EQ(hero.health, 91);
    EXPECT_EQ(PopupTitles(), (Strings{"Истощение"}));
    EXPECT_EQ(Popups()[0]->descText->text, "Я слишком устал. Мне срочно нужно передохнуть.");

    EXPECT_FALSE(hero.EnergyControl(-4));
    EXPECT_EQ(hero.health, 82);
    EXPECT_EQ(Popups().size(), 1u);

    // Recovering energy arms the warning again, so the next collapse, 15 - 20, opens a second
    // popup.
    EXPECT_TRUE(hero.EnergyControl(15));
    EXPECT_EQ(hero.energy, 15);
    hero.language = "ENG";
    EXPECT_FALSE(hero.EnergyControl(-20));
    EXPECT_EQ(PopupTitles(), (Strings{"Истощение", "Prostration"}));
    EXPECT_EQ(Popups()[1]->descText->text, "I am very tired. I urgently need to relax.");
}

TEST_F(SurvivalTest, EnergyStopsAtItsCeiling) {
    hero.energy = 40;
    EXPECT_TRUE(hero.EnergyControl(500));
    EXPECT_EQ(hero.energy, 100);
}

// Satiety and water share their rules: a warning on 7..14, health lost at 0, silence above.
struct NeedCase {
    const char* need;
    int start;
    int change;
    int result;
    int healthLost;
    bool warned;
};

// SurvivalTest already brings the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would add a second base.
class NeedTest : public SurvivalTest, public ::testing::WithParamInterface<NeedCase> {};

TEST_P(NeedTest, WarnsInTheLowBandAndHurtsAtZero) {
    const NeedCase& c = GetParam();
    bool hunger = std::string(c.need) == "hungry";
    int& value = hunger ? hero.hungry : hero.thirst;
    value = c.start;
    if (hunger) {
        hero.HungryControl(c.change);
    } else {
        hero.ThirstControl(c.change);
    }
    EXPECT_EQ(value, c.result);
    EXPECT_EQ(hero.health, 100 - c.healthLost);
    if (c.warned) {
        EXPECT_EQ(PopupTitles(), (Strings{hunger ? "Сильный голод" : "Жажда"}));
        EXPECT_EQ(Played(), (Strings{hunger ? "Урчание" : "Глотание", "Сообщение"}));
    } else {
        EXPECT_TRUE(Popups().empty());
        EXPECT_TRUE(Played().empty());
    }
}

// The rows sit on the edges: 14 and 7 warn, 15 and 6 do not. Rising into the band warns as well, 3
// + 5 = 8. Overshoots are cut: 10 - 20 gives 0 and costs 5 health, 50 + 200 gives 100.
INSTANTIATE_TEST_SUITE_P(
    Bands, NeedTest,
    ::testing::Values(
        NeedCase{"hungry", 20, -6, 14, 0, true}, NeedCase{"hungry", 10, -3, 7, 0, true},
        NeedCase{"hungry", 10, -4, 6, 0, false}, NeedCase{"hungry", 20, -5, 15, 0, false},
        NeedCase{"hungry", 10, -20, 0, 5, false}, NeedCase{"hungry", 50, 200, 100, 0, false},
        NeedCase{"hungry", 3, 5, 8, 0, true}, NeedCase{"thirst", 3, 5, 8, 0, true},
        NeedCase{"thirst", 20, -6, 14, 0, true}, NeedCase{"thirst", 15, -1, 14, 0, true},
        NeedCase{"thirst", 6, 0, 6, 0, false}, NeedCase{"thirst", 5, -5, 0, 5, false},
        NeedCase{"thirst", 90, 30, 100, 0, false}));

TEST_F(SurvivalTest, NeedWarningTextsInBothLanguages) {
    hero.hungry = 10;
    // A change of 0 is enough to run the check. Unlike exhaustion, this warning repeats while the
    // value stays in the band, which gives four popups in call order.
    hero.HungryControl(0);
    hero.thirst = 10;
    hero.ThirstControl(0);
    hero.language = "ENG";
    hero.HungryControl(0);
    hero.ThirstControl(0);
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 4u);
    EXPECT_EQ(popups[0]->descText->text,
              "Я очень голоден. Нужно чем-то перекусить. Если мой голод дойдет до 0, то я "
              "начну терять здоровье.");
    EXPECT_EQ(popups[1]->descText->text,
              "Я сильно хочу пить. Если моя жажда дойдет до 0, то я начну терять здоровье.");
    EXPECT_EQ(popups[2]->nameText->text, "Starvation");
    EXPECT_EQ(popups[2]->descText->text,
              "I am very hungry.Something to eat.If my hunger reaches 0, then I will begin to "
              "lose health.");
    EXPECT_EQ(popups[3]->nameText->text, "Thirst");
    EXPECT_EQ(popups[3]->descText->text,
              "I really want water. If my thirst reaches 0, then I will begin to lose health.");
}

TEST_F(SurvivalTest, EffectsHoldNoDuplicatesAndNoEmptyNames) {
    hero.GetEffect("");
    hero.GetEffect("болезнь");
    hero.GetEffect("болезнь");
    hero.GetEffect("бодрость");
    EXPECT_EQ(hero.effects, (Strings{"болезнь", "бодрость"}));
    hero.RemoveEffect("сонливость");
    hero.RemoveEffect("болезнь");
    EXPECT_EQ(hero.effects, (Strings{"бодрость"}));
}

}  // namespace
