/*
 * Checks how RadsControl changes the hero's radiation and what sickness and damage follow. Worn
 * protection cuts a positive change, and the resulting level then sets the chance of losing hunger
 * and thirst or health. Those effects are random, so the tests either count them over many calls
 * or repeat the call until they happen. All of them work on the shared Hero::data, with helmet and
 * armour placed in the active scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/body.h"
#include "items/head.h"
#include "tests/ui/game_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// The hero wears a helmet with radiation protection 5 and armour with 4.
class RadiationTest : public GameFixture {
protected:
    RadiationTest() {
        AddSounds({"Сообщение", "Радиация", "РадОпасность", "Кардиограф0"});
        auto& head = engine.ActiveScene()->Add<Head>();
        head.name = "Helmet";
        head.radArmor = 5;
        auto& body = engine.ActiveScene()->Add<Body>();
        body.name = "Armour";
        body.radArmor = 4;
        hero.head = head;
        hero.body = body;
    }
    Hero::Data& hero = Hero::data;
};

TEST_F(RadiationTest, ArmourStopsPartOfTheRadiationButTheCounterAlwaysClicks) {
    struct Case {
        int start;
        int change;
        int result;
        bool clicks;
    };
    // Protection of 9 comes off a positive change only: 0 + 12 - 9 = 3, while 5 is stopped whole
    // and doesn't lower the level. Negative changes count in full, 8 - 3 = 5, and end at 0 at the
    // lowest. Only a positive change clicks.
    for (Case c : {Case{0, 12, 3, true}, Case{0, 5, 0, true}, Case{2, 9, 2, true},
                   Case{40, -100, 0, false}, Case{8, -3, 5, false}, Case{6, 0, 6, false}}) {
        hero.rads = c.start;
        hero.RadsControl(c.change);
        EXPECT_EQ(hero.rads, c.result) << c.start << " " << c.change;
        EXPECT_EQ(Played(), c.clicks ? Strings{"Радиация"} : Strings{}) << c.change;
    }
    EXPECT_TRUE(Popups().empty()) << "radiation up to 10 never sickens";
}

// How often each radiation level sickens and hurts over many calls of RadsControl(0).
struct Band {
    int rads;
    // Limits on the share of calls with an effect. The same pair judges damage too when canHurt is
    // set.
    int sickPercentMin;
    int sickPercentMax;
    bool canHurt;
};

class SicknessTest : public RadiationTest, public ::testing::WithParamInterface<Band> {};

TEST_P(SicknessTest, ChancesFollowTheRadiation) {
    const Band& band = GetParam();
    // Makes room for a health of 100000, so that no hit comes near killing the hero: at 250 rads
    // one costs 125.
    hero.maxHealth = 1000000;
    int sick = 0;
    int hurt = 0;
    const int calls = 1000;
    for (int i = 0; i < calls; ++i) {
        // Everything is set back before each call, so one call's losses can't be taken for the
        // next one's.
        hero.rads = band.rads;
        hero.hungry = 100;
        hero.thirst = 100;
        hero.health = 100000;
        hero.RadsControl(0);
        if (hero.hungry == 75) {
            ASSERT_EQ(hero.thirst, 75);
            ++sick;
        }
        if (hero.health != 100000) {
            ASSERT_EQ(hero.health, 100000 - band.rads / 2);
            ++hurt;
        }
    }
    // Multiplying both sides keeps this in whole numbers: 16 percent of 1000 calls means at least
    // 160 sick ones.
    EXPECT_GE(sick * 100, band.sickPercentMin * calls) << band.rads;
    EXPECT_LE(sick * 100, band.sickPercentMax * calls) << band.rads;
    if (band.canHurt) {
        EXPECT_GE(hurt * 100, band.sickPercentMin * calls);
        EXPECT_LE(hurt * 100, band.sickPercentMax * calls);
    } else {
        EXPECT_EQ(hurt, 0);
    }
}

// Up to 10 nothing happens; above that the bands lie around a chance in percent equal to the
// radiation, certain from 100 on. The pair 20 and 21 marks where damage begins.
INSTANTIATE_TEST_SUITE_P(Levels, SicknessTest,
                         ::testing::Values(Band{10, 0, 0, false}, Band{11, 7, 15, false},
                                           Band{20, 16, 24, false}, Band{21, 17, 25, true},
                                           Band{60, 55, 65, true}, Band{100, 100, 100, true},
                                           Band{250, 100, 100, true}));

TEST_F(RadiationTest, HighRadiationPopupsInBothLanguages) {
    struct Case {
        const char* language;
        int rads;
        Strings titles;
        std::string hurtText;
    };
    for (const Case& c :
         {Case{"RUS",
               21,
               {"<color=yellow>ВЫСОКАЯ РАДИАЦИЯ</color>",
                "<color=orange>ОЧЕНЬ ВЫСОКАЯ РАДИАЦИЯ</color>"},
               "Мне очень плохо. Я чувствую привкус металла во рту. Нужно быстрее уходить "
               "отсюда.\n<color=red>-10 здоровья.</color>"},
          Case{
              "ENG",
              122,
              {"<color=yellow>HIGH RADIATION</color>", "<color=orange>VERY HIGH RADIATION</color>"},
              "It hurts me. I can taste metal in my mouth. You need to get out of here "
              "faster.\n<color=red>-61 health.</color>"}}) {
        // The new record has lost its links to the popups and the worn gear, so they are set again
        // below, the gear by the names the fixture gave it.
        hero = Hero::Data{};
        hero.messager = *messager;
        hero.loseTab = *loseTab;
        hero.head = Ref<Head>(engine.ActiveScene()->Find<Head>("Helmet"));
        hero.body = Ref<Body>(engine.ActiveScene()->Find<Body>("Armour"));
        hero.language = c.language;
        hero.maxHealth = 1000;
        hero.health = 1000;
        for (Message* popup : Popups())
            popup->CloseMessage();
        // Closed popups are gone only after a tick; without it the loop below would still count
        // them.
        Ticks(1);
        Played();

        // One call has to bring both popups. At 21 rads that can take many tries, while at 122
        // both are certain on the first.
        while (Popups().size() < 2) {
            hero.rads = c.rads;
            hero.RadsControl(0);
            if (Popups().size() == 1) {  // only sick this time
                Popups()[0]->CloseMessage();
                Ticks(1);
            }
        }
        ASSERT_EQ(PopupTitles(), c.titles) << c.language;
        // Damage is half the radiation, rounded down: 21 costs 10 and 122 costs 61.
        EXPECT_EQ(Popups()[1]->descText->text, c.hurtText);
    }
    // The popups of the last case, the English one, are still open here.
    EXPECT_EQ(Popups()[0]->descText->text,
              "I was sick.<color=orange>\n-25 hunger\n-25 thirst</color>");
}

TEST_F(RadiationTest, SicknessTextAndSoundInRussian) {
    // 15 is enough to sicken but too low to hurt, so the first sickness leaves exactly one popup.
    // A change of 0 adds no counter click to the sounds.
    hero.rads = 15;
    while (hero.hungry == 100)
        hero.RadsControl(0);
    EXPECT_EQ(PopupTitles(), (Strings{"<color=yellow>ВЫСОКАЯ РАДИАЦИЯ</color>"}));
    EXPECT_EQ(Popups()[0]->descText->text,
              "Меня стошнило.<color=orange>\n-25 голода\n-25 жажды</color>");
    EXPECT_EQ(Played(), (Strings{"РадОпасность", "Сообщение"}));
}

}  // namespace
