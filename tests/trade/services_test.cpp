/*
 * Plays the town's paid services by holding their sliders full and checks what each does to the
 * hero's money, time, needs and effects. The fixture opens the services tab once, and the tests
 * set the hero's fields, call Use and read the topmost popup. Money is set to the exact price or
 * one ruble less to pin down the boundary. Popups are closed between steps so that the next title
 * read belongs to the next service.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/random.h"
#include "tests/trade/trade_fixture.h"
#include "world/location.h"
#include "world/my_location.h"

namespace {

class ServicesTest : public TradeFixture {
protected:
    explicit ServicesTest(const std::string& language = "RUS") : TradeFixture(language) {
        OpenTownTab("ServicesTab");
    }
    // A service starts when its slider has been held to the end, not on a click.
    void Use(const std::string& service) { HoldFull("Town/Services/List/" + service + "/Slider"); }
};

TEST_F(ServicesTest, CardsWithExactlyTheStakeLeaveFiveHundredOrNothing) {
    bool won = false;
    bool lost = false;
    // The outcome is random, so seeds are tried until both a win and a loss have been seen, 40 at
    // most. The stake is 150: a win ends at 500 and a loss at 0.
    for (int seed = 1; seed <= 40 && !(won && lost); ++seed) {
        Random::Seed(static_cast<uint64_t>(seed));
        hero.rubles = 150;
        // Reading the played sounds also clears them, so the first one read below belongs to this
        // round.
        Played();
        Use("Cards");
        ASSERT_TRUE(hero.rubles == 500 || hero.rubles == 0) << hero.rubles;
        EXPECT_EQ(TopTitle(), hero.rubles == 500 ? "Победа" : "Поражение");
        EXPECT_EQ(Played().front(), "Кости");
        won = won || hero.rubles == 500;
        lost = lost || hero.rubles == 0;
        CloseAll();
    }
    EXPECT_TRUE(won && lost);
    hero.rubles = 149;
    Use("Cards");
    EXPECT_EQ(TopText(), "У меня не хватает денег для совершения ставки.");
    EXPECT_EQ(hero.rubles, 149);
}

TEST_F(ServicesTest, ANightInTheMotelFrom21EndsAt9NextDayRested) {
    hero.rubles = 399;
    // At 21:00 with 399 rubles, one short of the price, the refusal has to leave the clock alone.
    hero.time = {1, 21, 0};
    Use("Motel");
    EXPECT_EQ(TopTitle(), "Недостаточно средств");
    EXPECT_EQ(TopText(), "Мне не хватает денег на номер в мотеле.");
    EXPECT_EQ(hero.time.y, 21) << "no time passes";
    CloseAll();

    hero.rubles = 400;
    hero.energy = 10;
    Played();
    Use("Motel");
    EXPECT_EQ(hero.rubles, 0);
    // Twelve hours from 21:00 on day 1 pass midnight and end at 09:00 on day 2.
    EXPECT_EQ(hero.time.x, 2);
    EXPECT_EQ(hero.time.y, 9);
    EXPECT_EQ(hero.time.z, 0);
    EXPECT_EQ(hero.energy, hero.maxEnergy);
    EXPECT_EQ(hero.effects, std::vector<std::string>{"бодрость"});
    EXPECT_EQ(TopTitle(), "Бодрость");
    EXPECT_EQ(TopText(), "Я отлично выспался.");
    std::vector<std::string> played = Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "Храп"), played.end());
}

TEST_F(ServicesTest, TheBarFeedsAndTheInfirmaryHealsEvenAtFullHealth) {
    // 1300 rubles pay for the bar and the infirmary together, with nothing left after the second.
    hero.rubles = 1300;
    hero.hungry = 10;
    hero.thirst = 50;
    Use("Drink");
    EXPECT_EQ(hero.hungry, 100);
    EXPECT_EQ(hero.thirst, 100);
    EXPECT_EQ(hero.time.y, 12) << "three hours from 09:00";
    EXPECT_EQ(TopTitle(), "Сытый");
    CloseAll();

    hero.effects = {"кровотечение", "болезнь", "бодрость"};
    hero.rads = 130;
    Use("Health");
    EXPECT_EQ(hero.rubles, 0);
    EXPECT_EQ(hero.health, hero.maxHealth);
    // The treatment takes off 100 rads, from 130 to 30. Bleeding and disease go, while the good
    // effect stays.
    EXPECT_EQ(hero.rads, 30);
    EXPECT_EQ(hero.effects, std::vector<std::string>{"бодрость"});
    EXPECT_EQ(hero.time.z, 20);
    EXPECT_EQ(TopTitle(), "Здоровый");
}

TEST_F(ServicesTest, AnUninhabitedPlaceOpensTheServicesCovered) {
    EXPECT_FALSE(scene().Find("Town/Services/Closed")->ActiveSelf());
    Location& depot = LocationAt(1);
    ASSERT_FALSE(depot.livingLocation);
    hero.currentLocation = depot;
    // The tab is opened again after the move, since the cover is expected for the place where the
    // hero now stands.
    OpenTownTab("ServicesTab");
    EXPECT_TRUE(scene().Find("Town/Services/Closed")->ActiveSelf());
    EXPECT_FALSE(scene().Find("Town/Services/List")->ActiveInHierarchy());
    Ticks(1);
    EXPECT_EQ(scene().Find<Label>("Town/Services/Here/Name")->text, depot.names);
}

class EnglishServicesTest : public ServicesTest {
protected:
    EnglishServicesTest() : ServicesTest("ENG") {}
};

TEST_F(EnglishServicesTest, AnEnglishPlayerReadsTheServicesInEnglish) {
    hero.rubles = 0;
    Use("Drink");
    EXPECT_EQ(TopTitle(), "Not enough rubles");
    EXPECT_EQ(TopText(), "I don’t have enough money to complete this action.");
    CloseAll();
    // 400 is exactly the motel's price, so this takes the successful path while the bar above was
    // refused.
    hero.rubles = 400;
    Use("Motel");
    EXPECT_EQ(TopTitle(), "Cheerfulness");
    EXPECT_EQ(TopText(), "I slept very well.");
}

}  // namespace
