/*
 * Plays exploration turns through the slider and checks what they cost, what they find and what
 * they open. The fixture sets all find chances and the local radiation to zero, so a test raises
 * only what it studies. As outcomes are random, many tests repeat a turn, collect the results in
 * sets and compare those with the allowed ranges. Between turns Settle closes whatever the last
 * one opened, and Refresh or EmptyCells prepare the hero and the backpack; without them one turn's
 * leftovers would count in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "journal/event_storage.h"
#include "tests/explore/explore_fixture.h"
#include "world/enemy.h"

namespace {

const char* const kFullRus =
    "Я не хочу искать предметы, так как в моем рюкзаке нет места для нового лута. Нужно "
    "освободить рюкзак.";

class ExplorationTest : public ExploreFixture {
protected:
    ExplorationTest() {
        Chances(0, 0, 0, 0, 0, 0);
        here().radiation = 0;
    }

    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that does not scan the whole entry.
    bool StartsWithOneOf(const std::string& entry, EventStorage::TextList openings) {
        return std::any_of(openings.begin(), openings.end(), [&](const std::string& opening) {
            return entry.rfind(opening, 0) == 0;
        });
    }
    EventStorage& texts() { return *journal().eventStorage; }
    // Back to exploring, whatever the turn opened.
    void Settle() {
        if (journal().currentEnemy) {
            // Filled before the escape so that leaving the fight does not depend on how much
            // energy the turn left.
            Hero::data.energy = Hero::data.maxEnergy;
            journal().Escape();
        }
        for (const Ref<Node>& panel : journal().specialEvent)
            panel->SetActive(false);
        journal().JournalOn();
        CloseAllPopups();
    }
};

TEST_F(ExplorationTest, NinetyNineDoesNothingAndAHoldMakesOneTurn) {
    int start = Minutes();
    bar().SetValue(99);
    Ticks(1);
    EXPECT_EQ(Minutes(), start) << "99 is not above 99";
    EXPECT_EQ(Hero::data.energy, 100);
    // Called only to clear the sounds gathered so far, so that the first one read below belongs to
    // the turn.
    Played();

    bar().Press();
    Ticks(50);
    int afterOne = Minutes();
    EXPECT_GE(afterOne - start, 30);
    EXPECT_EQ(Played().front(), "Монетки");
    EXPECT_EQ(bar().Value(), 0);
    EXPECT_FALSE(SliderController::Of(bar())->touch);
    // One press is good for one turn: the slider has gone back to 0 and stays there for these 200
    // ticks, until the release and the new press below.
    Ticks(200);
    EXPECT_EQ(Minutes(), afterOne) << "holding on does not start a second turn";
    EXPECT_EQ(bar().Value(), 0);

    bar().Release();
    Settle();
    bar().Press();
    Ticks(50);
    EXPECT_GT(Minutes(), afterOne) << "a new press explores again";
}

TEST_F(ExplorationTest, ALoadAtTheLimitExploresAndOneMoreIsRefusedForNothing) {
    Hero::Data& hero = Hero::data;
    // Exactly at the limit, which still counts as allowed. The refusals below set the limit one
    // lower, so the load is over it by the smallest step.
    hero.maxWeight = Inventory::weight;
    int start = Minutes();
    Turn();
    EXPECT_GT(Minutes(), start) << "a load equal to the limit explores";
    Settle();

    struct Case {
        const char* language;
        const char* title;
        const char* text;
    };
    for (const Case& refused :
         {Case{"RUS", "Перегруз",
               "Я не могу столько нести на себе. Нужно продать лишние вещи из рюкзака."},
          Case{"ENG", "Overweight",
               "I can't carry so much. I should sell some unnecessary stuff in shop."}}) {
        hero.language = refused.language;
        hero.maxWeight = Inventory::weight - 1;
        Refresh();
        // Taken after the language and limit are changed, so the later comparison of the whole
        // hero as JSON shows only what the refused turn did, in whichever field.
        Hero::Data before = hero;
        // Set by hand, so the check after the turn proves that a refusal clears it and does not
        // just find it unset.
        SliderController::Of(bar())->touch = true;
        Turn();
        EXPECT_EQ(PopupTitles(), std::vector<std::string>{refused.title});
        EXPECT_EQ(PopupTexts().front(), refused.text);
        EXPECT_EQ(WriteJson(hero), WriteJson(before)) << "nothing paid, no time";
        EXPECT_EQ(bar().Value(), 0);
        EXPECT_FALSE(SliderController::Of(bar())->touch);
        CloseAllPopups();
    }
}

TEST_F(ExplorationTest, EveryTurnPaysItsCostsAndGainsInTheirRanges) {
    Hero::Data& hero = Hero::data;
    here().radiation = 10;
    // With no radiation armour the dose arrives unreduced: a radiation of 10 gives 0 to 9 per
    // turn.
    hero.head->radArmor = hero.body->radArmor = 0;
    std::set<int> minutes, rads, common, rare, rubles, wear, exp, hungry, thirst;
    for (int turn = 0; turn < 300; ++turn) {
        // The checks on energy, rads, wear and experience below use absolute values, so they need
        // the hero restored before each turn. Hunger, thirst, details and rubles are measured
        // against the copy instead.
        Refresh();
        Hero::Data before = hero;
        int start = Minutes();
        Turn();
        // A turn costs exactly 4 of the 100 energy; unlike the other costs it is not random.
        EXPECT_EQ(hero.energy, 96);
        hungry.insert(before.hungry - hero.hungry);
        thirst.insert(before.thirst - hero.thirst);
        rads.insert(hero.rads);
        common.insert(hero.commonDetails - before.commonDetails);
        rare.insert(hero.rareDetails - before.rareDetails);
        rubles.insert(hero.rubles - before.rubles);
        for (int durability : {hero.weapon->durability, hero.body->durability,
                               hero.head->durability, hero.backpack->durability})
            wear.insert(100 - durability);
        exp.insert(hero.exp);
        minutes.insert(Minutes() - start);
        Settle();
    }
    EXPECT_EQ(hungry, (std::set<int>{4, 5}));
    EXPECT_EQ(thirst, (std::set<int>{4, 5}));
    EXPECT_EQ(*rads.begin(), 0);
    EXPECT_EQ(*rads.rbegin(), 9) << "radiation − 1 at most";
    EXPECT_EQ(common, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(rare, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(*rubles.begin(), 8);
    EXPECT_EQ(*rubles.rbegin(), 13);
    EXPECT_EQ(wear, (std::set<int>{1, 2}));
    EXPECT_EQ(exp, (std::set<int>{8, 9, 10, 11}));
    // Both ends are compared exactly, so the loop has to be long enough to draw each of them. From
    // 30 to 54 there are 25 possible values, against 300 turns.
    EXPECT_EQ(*minutes.begin(), 30);
    EXPECT_EQ(*minutes.rbegin(), 54);
}

TEST_F(ExplorationTest, ConsumablesAtAHundredAlwaysGiveAConsumable) {
    Chances(100, 100, 100, 100, 100, 100);
    for (int turn = 0; turn < 40; ++turn) {
        // Emptied each time so that the count after the turn is that turn's find alone and the
        // item lies in the first cell.
        EmptyCells();
        Played();
        Turn();
        EXPECT_EQ(Carried("cons"), 1) << "turn " << turn;
        EXPECT_EQ(Carried("stuff"), 0) << "the later rows are never reached";
        EXPECT_FALSE(journal().currentEnemy);
        std::vector<std::string> played = Played();
        EXPECT_NE(std::find(played.begin(), played.end(), "НашелРасходник"), played.end());
        EXPECT_TRUE(StartsWithOneOf(Newest(), texts().lootEventConsumables)) << Newest();
        const ItemMain& found = *inventory().inventory[0]->Item();
        // Everything from the colour tag to the end of the entry must match, so this checks the
        // quality colour, the item name and the closing full stop together.
        EXPECT_EQ(Newest().substr(Newest().find("<color=")),
                  "<color=" + ItemStorage::SwitchQualityColorHex(found) + ">[" + found.names +
                      "].</color>");
    }
}

TEST_F(ExplorationTest, WithNoChancesOnlyTheFourRareOutcomesOrAnOrdinaryDay) {
    std::set<std::string> seen;
    for (int turn = 0; turn < 400; ++turn) {
        std::string before = journal().eventText[0]->text;
        // The number of open locations before the turn. One more afterwards is how a discovered
        // location is recognised, since it writes no entry.
        int known = static_cast<int>(
            std::count(Hero::data.locationList.begin(), Hero::data.locationList.end(), true));
        Turn();
        EXPECT_EQ(Carried("cons") + Carried("stuff"), 0);
        EXPECT_FALSE(journal().currentEnemy) << "no fight without an enemy chance";
        // The outcomes are told apart by what they leave visible: the lock panel, a special event
        // panel, a newly opened location, and otherwise an ordinary entry from the list.
        if (Showing("Journal/Lockbreak")) {
            seen.insert("lock");
            EXPECT_FALSE(Showing("Journal/Entries"));
            EXPECT_FALSE(Showing("Journal/Explore"));
        } else if (OpenSpecialEvent()) {
            seen.insert("special");
            EXPECT_FALSE(Showing("Journal/Explore"));
        } else if (std::count(Hero::data.locationList.begin(), Hero::data.locationList.end(),
                              true) > known) {
            seen.insert("location");
            EXPECT_EQ(journal().eventText[0]->text, before) << "a new location writes no entry";
        } else {
            EXPECT_NE(
                std::find(texts().ordinaryEvent.begin(), texts().ordinaryEvent.end(), Newest()),
                texts().ordinaryEvent.end())
                << Newest();
            seen.insert("ordinary");
        }
        Settle();
        Refresh();
    }
    // The exact set is required, so each of the four outcomes must turn up at least once in 400
    // turns, and a turn that fits none fails in the last branch.
    EXPECT_EQ(seen, (std::set<std::string>{"lock", "location", "ordinary", "special"}));
}

TEST_F(ExplorationTest, AnEnemyChanceOfAHundredFightsEveryTurn) {
    Chances(0, 0, 0, 0, 0, 100);
    std::set<std::string> fought;
    for (int turn = 0; turn < 30; ++turn) {
        Refresh();
        Turn();
        ASSERT_TRUE(journal().currentEnemy) << "turn " << turn;
        fought.insert(journal().currentEnemy->nameRus);
        EXPECT_TRUE(Showing("Journal/Battle"));
        Settle();
    }
    // Names are collected in a set, so the sizes agree only when the 30 fights included every
    // enemy of the location.
    EXPECT_EQ(fought.size(), here().enemyList.size()) << "each of the location's enemies";
}

TEST_F(ExplorationTest, MaterialsComeOnlyFromTheConsumablesChanceDrawnAgain) {
    for (int turn = 0; turn < 200; ++turn) {
        Refresh();
        Turn();
        Settle();
    }
    EXPECT_EQ(Carried("stuff"), 0) << "no consumables chance, no materials";

    // Materials need the first draw to miss and a second draw with the same chance to hit: 0.5 ×
    // 0.5 is a quarter. Over 400 turns that means about 200 consumables and 100 materials. The
    // standard deviations are about 10 and 9, so the tolerances of 40 and 35 leave roughly four of
    // them on each side.
    Chances(50, 0, 0, 0, 0, 0);
    int consumables = 0, materials = 0;
    for (int turn = 0; turn < 400; ++turn) {
        EmptyCells();
        Refresh();
        Turn();
        consumables += Carried("cons");
        materials += Carried("stuff");
        if (Carried("stuff")) {
            EXPECT_TRUE(StartsWithOneOf(Newest(), texts().lootEventStuff)) << Newest();
        }
        Settle();
    }
    // Half the turns give consumables, a quarter materials.
    EXPECT_NEAR(consumables, 200, 40);
    EXPECT_NEAR(materials, 100, 35);
}

TEST_F(ExplorationTest, AHelmetFindOpensWithAnyOfTheHelmetOpenings) {
    Chances(0, 0, 100, 0, 0, 0);
    std::set<std::string> openings;
    for (int turn = 0; turn < 60; ++turn) {
        EmptyCells();
        Turn();
        EXPECT_EQ(Carried("head"), 1);
        // The find is certain, so only the wording varies. Each opening has to be drawn at least
        // once within the 60 turns.
        for (const std::string& opening : texts().lootEventHead) {
            if (Newest().rfind(opening, 0) == 0) openings.insert(opening);
        }
    }
    EXPECT_EQ(openings.size(), texts().lootEventHead.size());
}

TEST_F(ExplorationTest, AFullInventoryStillPaysAndFindsNothing) {
    Hero::Data& hero = Hero::data;
    // Consumables and enemies are both certain here, so when neither appears, the full backpack is
    // the only cause.
    Chances(100, 0, 0, 0, 0, 100);
    FillCells();
    radio().slider->SetValue(97);
    Refresh();
    // Copied after Refresh and with the radio already tuned, so the differences below come from
    // the turn itself.
    Hero::Data before = hero;
    int start = Minutes();
    Turn();
    EXPECT_EQ(Newest(), kFullRus);
    EXPECT_EQ(hero.energy, 96);
    EXPECT_LT(hero.hungry, 100);
    EXPECT_LT(hero.thirst, 100);
    EXPECT_GE(Minutes() - start, 30);
    EXPECT_LT(hero.weapon->durability, 100);
    EXPECT_GT(hero.rubles, before.rubles);
    EXPECT_GT(hero.commonDetails, before.commonDetails);
    EXPECT_GT(hero.exp, 0);
    EXPECT_EQ(hero.radioEnergy, before.radioEnergy - 1) << "the radio still uses its charge";
    EXPECT_FALSE(journal().currentEnemy) << "no fight with a full backpack";
    EXPECT_EQ(Carried("cons"), 0);

    // The backpack is still full, so only the language differs. The entry must follow the language
    // set at the moment of the turn.
    hero.language = "ENG";
    Turn();
    EXPECT_EQ(Newest(),
              "I don't want to search items, as there is no space for a new loot in my backpack. "
              "I need to clean my backpack.");
}

}  // namespace
