/*
 * Plays through the life of a hero as the player would: first launch, choice of a profession, main
 * screen, defeat, and going on or starting over. The tests press the scene's real buttons and then
 * look in two places, Hero::data for the running game and the store for what will outlive it.
 * Relaunch followed by Launch stands for quitting and coming back, and by default the store is
 * kept across it. Scene changes and saving happen as ticks pass, so Ticks separates an action from
 * its check.
 */
#include <nlohmann/json.hpp>

#include "engine/widgets/image.h"
#include "hero/hero_data.h"
#include "hero/lose_tab.h"
#include "items/consumables.h"
#include "journal/radio.h"
#include "save/save_fixture.h"
#include "trade/trader.h"

namespace {

using nlohmann::json;

class GameFlowTest : public SaveFixture {
protected:
    // Without a stored hero this gives a JSON null instead of a parse error, because the fallback
    // text is itself valid JSON.
    json StoredHero() { return json::parse(Store::Current().GetString("Hero", "null")); }
    bool LoseTabShown() { return scene().Find("LoseTab")->ActiveInHierarchy(); }
};

TEST_F(GameFlowTest, FirstLaunchInEnglishMakesTheHeroAndOpensTheMainScreen) {
    Launch("English");
    ASSERT_EQ(scene().name, "HeroScene");
    EXPECT_EQ(LabelText("Title"), "New hero");
    EXPECT_EQ(LabelText("Professions/Bouncer/Label"), "Bouncer");
    // Finding the name at position 0 means that the text opens with it: the Loader is already
    // chosen before the player presses a profession.
    EXPECT_EQ(LabelText("ProffText").find("<color=lime>Loader</color>"), 0u)
        << LabelText("ProffText");
    // Opening the hero screen stores nothing, so quitting here leads back to this screen and not
    // to a half-made hero.
    EXPECT_FALSE(Store::Current().HasKey("Hero"));

    MakeHero("Мирон", {"PortraitRow/Portraits/Portrait3"});
    EXPECT_EQ(scene().name, "MainScene");
    json stored = StoredHero();
    EXPECT_EQ(stored["player_name"], "Мирон");
    EXPECT_EQ(stored["player_skin"], "Герой3");
    EXPECT_EQ(stored["player_proff"], "Грузчик");
    EXPECT_NE(LabelText("Vitals").find("Health"), std::string::npos) << LabelText("Vitals");
}

TEST_F(GameFlowTest, ALaterLaunchInEnglishOpensARussianMadeHeroInEnglish) {
    Launch("Russian");
    MakeHero("Вера");
    ASSERT_EQ(scene().name, "MainScene");
    EXPECT_NE(LabelText("Vitals").find("Здоровье"), std::string::npos);
    Ticks(3);

    Relaunch();
    Launch("English");
    ASSERT_EQ(scene().name, "MainScene");
    EXPECT_EQ(Hero::data.player_name, "Вера");
    // The launch language wins over the one stored with the hero, while the name stays as the
    // player typed it.
    EXPECT_EQ(Hero::data.language, "ENG");
    ButtonAt("Tabs/InventoryTab").Click();
    Ticks(1);
    EXPECT_NE(LabelText("Vitals").find("Health"), std::string::npos) << LabelText("Vitals");
    EXPECT_NE(LabelText("Inventory/Worn/Weapon/Name").find("Weapon: "), std::string::npos);
}

TEST_F(GameFlowTest, TheProfessionAtConfirmationGivesItsBonusOnce) {
    struct Case {
        std::vector<std::string> pressed;
        const char* proff;
        int maxHealth, maxWeight, carrying, medicine, intelligence, strength, light, heavy;
    };
    // The first case presses nothing and so tests the preset Loader, whose maxWeight is 50 where
    // the others have 40. In the last case a bonus added at each press would show: the Bouncer
    // would leave a maxHealth of 125 and the Loader a carrying of 5, yet just the Veteran's two
    // weapon skills may remain.
    const Case cases[] = {
        {{}, "Грузчик", 100, 50, 5, 0, 0, 0, 0, 0},
        {{"Professions/Bouncer"}, "Вышибала", 125, 40, 0, 0, 0, 5, 0, 0},
        {{"Professions/Orderly"}, "Санитар", 100, 40, 0, 5, 0, 0, 0, 0},
        {{"Professions/Teacher"}, "Учитель", 100, 40, 0, 0, 5, 0, 0, 0},
        // Changed several times: only the last one counts.
        {{"Professions/Bouncer", "Professions/Loader", "Professions/Veteran"},
         "Служил",
         100,
         40,
         0,
         0,
         0,
         0,
         5,
         5},
    };
    for (const Case& c : cases) {
        Relaunch(/*keepStore=*/false);
        Launch("Russian");
        MakeHero("X", c.pressed);
        const Hero::Data& hero = Hero::data;
        EXPECT_EQ(hero.player_proff, c.proff);
        EXPECT_EQ(hero.maxHealth, c.maxHealth) << c.proff;
        // Health is 100 for the Bouncer too, although his maximum is 125: the bonus raises the
        // limit and does not fill it.
        EXPECT_EQ(hero.health, 100) << c.proff;
        EXPECT_EQ(hero.maxWeight, c.maxWeight) << c.proff;
        EXPECT_EQ(hero.carrying, c.carrying) << c.proff;
        EXPECT_EQ(hero.medicine, c.medicine) << c.proff;
        EXPECT_EQ(hero.intelligence, c.intelligence) << c.proff;
        EXPECT_EQ(hero.strength, c.strength) << c.proff;
        EXPECT_EQ(hero.lightWeapon, c.light) << c.proff;
        EXPECT_EQ(hero.heavyWeapon, c.heavy) << c.proff;
        EXPECT_EQ(StoredHero()["maxHealth"], c.maxHealth) << c.proff;
    }
}

TEST_F(GameFlowTest, ConfirmingTwiceBeforeTheScreenGoesGivesOneBonus) {
    Launch("Russian");
    scene().Find<InputField>("NameRow/Name")->SetText("Вера");
    ButtonAt("Choices/Begin").Click();
    // No tick passes between the two presses, so the screen is still there to take the second. One
    // bonus lifts maxWeight from 40 to 50; a second would make it 60.
    ButtonAt("Choices/Begin").Click();
    Ticks(2);
    EXPECT_EQ(Hero::data.maxWeight, 50);
}

// A hero with a rare weapon, a better backpack and something in a cell, defeated.
class DefeatTest : public GameFlowTest {
protected:
    void SetUp() override {
        Launch("English");
        MakeHero("Олег");
        // Other picks a template different from the one it is given, so the weapon put on is sure
        // not to be the starting one that a defeat brings back.
        Hero::data.ChangeEquipment(
            Carried<Weapon>(Other(templates().weapons, templates().startWeapon.get()), 0));
        Ticks(3);
        bag = &Other(templates().backpack, templates().startBackpack.get());
        Hero::data.ChangeEquipment(Carried<Backpack>(*bag, 1));
        Ticks(3);
        // If the gear were still the starting gear, the tests below could not tell a reset from no
        // change, so the setup checks it first.
        ASSERT_NE(Hero::data.weapon->nameRus, templates().startWeapon->nameRus);
        ASSERT_EQ(Hero::data.backpack->nameRus, bag->nameRus);
        Cell(5).Put(Other(templates().stuff, nullptr));
        Hero::data.rubles = 777;
        // Stands for a fight in progress. Its content does not matter here, as the tests ask just
        // whether the key is gone afterwards.
        Store::Current().SetString("ЖурналСобытийenemy", "{}");
        Ticks(1);
        // Far more than the hero has, which also shows that the stored health stops at 0 and does
        // not go negative.
        Hero::data.HealthControl(-500);
        Ticks(1);
    }
    // Points at the template and not at the worn item, so it can still be compared after the worn
    // gear has been replaced.
    const ItemMain* bag = nullptr;
};

TEST_F(DefeatTest, ThePanelStopsThePlayAndTheDefeatIsKept) {
    EXPECT_TRUE(LoseTabShown());
    EXPECT_FALSE(scene().Find("Hero")->ActiveSelf()) << "saving stops";
    EXPECT_FALSE(scene().Find("Inventory")->ActiveSelf()) << "tabs hidden";
    EXPECT_EQ(StoredHero()["health"], 0);
    // Changed after the defeat, so a save made in the following ticks would put 1 in place of the
    // stored 777.
    Hero::data.rubles = 1;
    Ticks(5);
    EXPECT_EQ(StoredHero()["rubles"], 777) << "nothing is saved after the defeat";

    Relaunch();
    Launch("English");
    Ticks(1);
    EXPECT_TRUE(LoseTabShown()) << "a stored defeat shows the panel again";
    EXPECT_FALSE(scene().Find("Inventory")->ActiveSelf());
}

TEST_F(DefeatTest, ContinuingKeepsTheHeroButNotTheWornGear) {
    ButtonAt("LoseTab/Choices/Continue").Click();
    Ticks(2);
    ASSERT_EQ(scene().name, "MainScene");
    EXPECT_FALSE(LoseTabShown());
    for (int value : {Hero::data.health, Hero::data.energy, Hero::data.hungry, Hero::data.thirst})
        EXPECT_EQ(value, 60);
    EXPECT_EQ(Hero::data.weapon->nameRus, templates().startWeapon->nameRus);
    EXPECT_EQ(Hero::data.head->nameRus, templates().startHead->nameRus);
    EXPECT_EQ(Hero::data.body->nameRus, templates().startBody->nameRus);
    EXPECT_EQ(Hero::data.backpack->nameRus, bag->nameRus) << "the backpack stays";
    ASSERT_NE(InCell(5), nullptr);
    EXPECT_EQ(InCell(5)->nameRus, Other(templates().stuff, nullptr).nameRus);
    EXPECT_EQ(Hero::data.rubles, 777);
    EXPECT_FALSE(Store::Current().HasKey("ЖурналСобытийenemy"));

    Relaunch();
    // Quitting after going on must not bring the defeat back: the restored values and the starting
    // weapon have to be in the store, not just in memory.
    Launch("English");
    EXPECT_EQ(Hero::data.health, 60) << "the continued hero is what is stored";
    EXPECT_EQ(Hero::data.weapon->nameRus, templates().startWeapon->nameRus);
}

TEST_F(DefeatTest, StartingOverForgetsTheHeroAndItsCells) {
    // What a played game keeps beside the hero: a tuned radio and the hour's goods.
    Store::Current().SetInt(Radio::kStoredKey, 100);
    Store::Current().SetString(Trader::kStoredKey, R"({"goods":[]})");
    ButtonAt("LoseTab/Choices/NewHero").Click();
    Ticks(2);
    ASSERT_EQ(scene().name, "HeroScene");
    EXPECT_EQ(LabelText("Title"), "New hero") << "the language chosen at launch stays";
    // Names each key left behind, where a check for an empty store would say only that something
    // was.
    for (const StoreEntry& entry : Store::Current().All())
        ADD_FAILURE() << "left in the store: " << entry.key;
    EXPECT_EQ(Hero::data.rubles, 500);

    Relaunch();
    Launch("English");
    EXPECT_EQ(scene().name, "HeroScene") << "no hero until the new one is confirmed";
    MakeHero("Новый");
    EXPECT_EQ(Hero::data.weapon->nameRus, templates().startWeapon->nameRus);
    EXPECT_EQ(InCell(5), nullptr);
}

// The defeat is stored as the panel shows, in the middle of the control that caused it: what
// it stores must read back as a whole save, not as a damaged one.
TEST_F(GameFlowTest, ADefeatByANeedIsStoredWholeAndShownAgain) {
    struct Case {
        const char* need;
        void (*defeat)(Hero::Data&);
    };
    const Case cases[] = {
        {"thirst", [](Hero::Data& hero) { hero.ThirstControl(-30); }},
        {"hunger", [](Hero::Data& hero) { hero.HungryControl(-30); }},
        {"energy", [](Hero::Data& hero) { hero.EnergyControl(-30); }},
    };
    for (const Case& c : cases) {
        Relaunch(/*keepStore=*/false);
        Launch("English");
        MakeHero("Ида");
        Ticks(1);
        Hero::Data& hero = Hero::data;
        // A need pushed below zero is paid for in health: from 2, a change of -30 goes far past
        // zero, and 3 health is too little to bear it.
        hero.health = 3;
        hero.thirst = hero.hungry = hero.energy = 2;
        c.defeat(hero);
        Ticks(1);
        ASSERT_TRUE(LoseTabShown()) << c.need;

        Relaunch();
        Launch("English");
        Ticks(1);
        EXPECT_TRUE(LoseTabShown()) << c.need;
        // No popup means that the save was not taken for a damaged one, as it would be if a need
        // had been stored below zero.
        EXPECT_EQ(PopupTitles(), std::vector<std::string>{}) << c.need;
        EXPECT_EQ(Hero::data.health, 0) << c.need;
        for (int value : {Hero::data.thirst, Hero::data.hungry, Hero::data.energy})
            EXPECT_GE(value, 0) << c.need;
    }
}

// Eating while exhausted costs health; the meal that kills is used up all the same, and
// neither going on nor quitting at the panel brings it back.
TEST_F(GameFlowTest, TheConsumableThatDefeatsStaysUsedUp) {
    for (bool quitAtThePanel : {false, true}) {
        Relaunch(/*keepStore=*/false);
        Launch("English");
        MakeHero("Ида");
        auto& meal = Carried<Consumables>(*templates().consumables.front(), 0);
        // Takes away what else the meal could do, so that exhaustion is the one thing left that
        // can cost health, and 4 health is low enough for it to kill.
        meal.health = meal.energy = meal.radiation = 0;
        meal.hungry = meal.thirst = 5;
        meal.removeEffect = meal.addEffect = "";
        Ticks(1);
        Hero::data.energy = 0;
        Hero::data.health = 4;
        meal.Use();
        Ticks(2);
        ASSERT_TRUE(LoseTabShown()) << quitAtThePanel;
        if (quitAtThePanel) {
            // Quits while the panel is up, so the empty cell must already have been stored with
            // the defeat; the other round shows the same for going straight on.
            Relaunch();
            Launch("English");
            Ticks(1);
            ASSERT_TRUE(LoseTabShown());
        }
        ButtonAt("LoseTab/Choices/Continue").Click();
        Ticks(2);
        ASSERT_EQ(scene().name, "MainScene");
        EXPECT_EQ(InCell(0), nullptr) << (quitAtThePanel ? "after a quit" : "going on");
        EXPECT_FALSE(Store::Current().HasKey("Slot0"));
    }
}

TEST_F(GameFlowTest, AStoredCarryingLimitBelowFortyBecomesForty) {
    // Forty is a lower limit and not a fixed value: 30 is raised to 40, while 55 stays as it is.
    for (auto [stored, expected] : {std::pair{30, 40}, std::pair{55, 55}}) {
        Relaunch();
        Hero::Data hero;
        hero.maxWeight = stored;
        Store::Current().SetString("Hero", WriteJson(hero));
        Launch("Russian");
        EXPECT_EQ(Hero::data.maxWeight, expected) << stored;
        EXPECT_TRUE(PopupTitles().empty()) << "the design's own rule is no damage";
    }
}

TEST_F(GameFlowTest, ShowRateComesBackFromTheStore) {
    // A stored hero makes the launch go on to the main screen instead of the one for a new hero.
    Store::Current().SetString("Hero", WriteJson(Hero::Data{}));
    Store::Current().SetString("showRate", "Показывалось");
    Launch("Russian");
    EXPECT_EQ(Hero::showRate, "Показывалось");
}

}  // namespace
