/*
 * Checks the hero's clock, experience and faction standings through the shared Hero::data record.
 * The fixture subscribes to hourEvent, counting the hours that pass and the day each handler call
 * sees, while the tests set the clock, call GetTime and compare the results. Most of the rest are
 * tables of cases, each setting its own starting values before the call. The event is static, so
 * the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/game_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class ClockTest : public GameFixture {
protected:
    ClockTest() {
        AddSounds({"Кукушка", "Гитара", "Сообщение"});
        // Drops handlers left from elsewhere, so that HandlerCount can later be compared with
        // exactly 1. The null owner means this handler is tied to no node.
        Hero::Data::hourEvent.Clear();
        Hero::Data::hourEvent.Subscribe(nullptr, [this] {
            ++hours;
            daysSeen.push_back(static_cast<int>(hero.time.x));
        });
    }
    // The handler holds this fixture's address, so it has to be gone before the fixture is.
    ~ClockTest() override { Hero::Data::hourEvent.Clear(); }

    void SetClock(int day, int hour, int minute) {
        hero.time.x = static_cast<float>(day);
        hero.time.y = static_cast<float>(hour);
        hero.time.z = static_cast<float>(minute);
    }
    std::vector<float> Clock() const { return {hero.time.x, hero.time.y, hero.time.z}; }

    Hero::Data& hero = Hero::data;
    int hours = 0;
    std::vector<int> daysSeen;
};

TEST_F(ClockTest, MinutesHoursAndCuckoosAcrossNoonAndMidnight) {
    struct Case {
        const char* what;
        std::vector<int> from;  // day, hour, minute
        int minutes;
        std::vector<float> to;
        int hours;
        int cuckoos;
    };
    // The cuckoo calls at noon only; midnight passes silently. For "two noons", 3000 minutes are 2
    // days and 2 hours: 50 hour events, with noon on days 1 and 2 but not on day 3, which stops at
    // 11:00.
    const Case cases[] = {
        {"nothing for 0", {1, 9, 0}, 0, {1, 9, 0}, 0, 0},
        {"nothing for -5", {1, 9, 0}, -5, {1, 9, 0}, 0, 0},
        {"over noon", {1, 11, 58}, 3, {1, 12, 1}, 1, 1},
        {"over midnight", {1, 23, 30}, 60, {2, 0, 30}, 1, 0},
        {"a whole day", {1, 9, 0}, 1440, {2, 9, 0}, 24, 1},
        {"two noons", {1, 9, 0}, 3000, {3, 11, 0}, 50, 2},
        {"within an hour", {1, 9, 10}, 49, {1, 9, 59}, 0, 0},
    };
    for (const Case& c : cases) {
        SetClock(c.from[0], c.from[1], c.from[2]);
        hours = 0;
        // Throws away the sounds of the case before, so that the count below covers this case
        // alone.
        Played();
        hero.GetTime(c.minutes);
        EXPECT_EQ(Clock(), c.to) << c.what;
        EXPECT_EQ(hours, c.hours) << c.what;
        Strings played = Played();
        EXPECT_EQ(std::count(played.begin(), played.end(), "Кукушка"), c.cuckoos) << c.what;
    }
}

TEST_F(ClockTest, TheHourThatEndsADaySeesTheOldDay) {
    // The first of the 61 minutes reaches midnight, and that hour's handler still sees day 4. The
    // other 60 lead to 01:00, where it sees day 5.
    SetClock(4, 23, 59);
    hero.GetTime(61);
    EXPECT_EQ(daysSeen, (std::vector<int>{4, 5}));
    EXPECT_EQ(Clock(), (std::vector<float>{5, 1, 0}));
}

TEST_F(ClockTest, AHandlerTiedToANodeStopsWithIt) {
    Node& trader = engine.ActiveScene()->Add<Node>("Trader");
    int restocks = 0;
    Hero::Data::hourEvent.Subscribe(&trader, [&] { ++restocks; });
    hero.GetTime(120);
    EXPECT_EQ(restocks, 2);
    // Destroy only marks the node until the next tick, yet the handler must be silent from here
    // on. The three GetTime calls make 2 + 1 + 1 = 4 hours for the fixture's own handler, the one
    // left at the end.
    Destroy(&trader);
    hero.GetTime(60);
    EXPECT_EQ(restocks, 2) << "asked to go, it hears nothing more";
    Ticks(1);
    hero.GetTime(60);
    EXPECT_EQ(restocks, 2);
    EXPECT_EQ(Hero::Data::hourEvent.HandlerCount(), 1u);
    EXPECT_EQ(hours, 4);
}

TEST_F(ClockTest, ClockTextHasTwoDigitHoursAndMinutes) {
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{1, 9, 0}, "09:00"},  {{1, 23, 5}, "23:05"}, {{1, 7, 5}, "07:05"},
        {{1, 10, 0}, "10:00"}, {{1, 0, 0}, "00:00"},  {{3, 12, 59}, "12:59"},
    };
    for (const auto& [at, text] : cases) {
        SetClock(at[0], at[1], at[2]);
        EXPECT_EQ(hero.ReturnTime(), text);
    }
}

TEST_F(ClockTest, ExperienceLevelsUpPastTheThresholdOnceACall) {
    struct Case {
        int level;
        int exp;
        int intelligence;
        int gain;
        int levelAfter;
        int expAfter;
    };
    // Level 1 needs more than 370. With intelligence 7, 100 + 8 + 2 gives 110. The last row shows
    // that the intelligence bonus comes even with a gain of 0.
    const Case cases[] = {
        {1, 362, 0, 8, 1, 370},                          // 370 is not above 370
        {1, 363, 0, 8, 2, 0},                            // 371 is
        {2, 482, 0, 8, 2, 490},                          // level 2 needs more than 490
        {2, 483, 0, 8, 3, 0},   {1, 100, 7, 8, 1, 110},  // intelligence 7 adds 2
        {1, 0, 0, 1000, 2, 0},                           // what is above the threshold is lost
        {3, 0, 5, 0, 3, 1},
    };
    for (const Case& c : cases) {
        hero.level = c.level;
        hero.exp = c.exp;
        hero.intelligence = c.intelligence;
        hero.points = 5;
        hero.GetExperience(c.gain);
        EXPECT_EQ(hero.level, c.levelAfter) << "level " << c.level << " exp " << c.exp;
        EXPECT_EQ(hero.exp, c.expAfter) << "level " << c.level << " exp " << c.exp;
        // A level brings 5 points, so 5 becomes 10; without one they stay as they were.
        EXPECT_EQ(hero.points, c.levelAfter > c.level ? 10 : 5);
    }
}

TEST_F(ClockTest, ALevelUpPlaysTheGuitarAndSaysSoInTheLanguage) {
    // 1000 is far above the threshold, but the surplus is dropped, so each such call gives exactly
    // one level. Three calls lead from level 1 to 4 and from 5 points to 20.
    hero.GetExperience(1000);
    ASSERT_EQ(PopupTitles(), Strings{"Новый уровень"});
    EXPECT_EQ(Popups()[0]->descText->text, "Я получаю 2 уровень. Доступно 10 очков навыков.");
    Strings played = Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "Гитара"), played.end());

    hero.GetExperience(1000);
    EXPECT_EQ(hero.level, 3) << "a second level needs a second call";

    hero.language = "ENG";
    hero.GetExperience(1000);
    ASSERT_EQ(Popups().size(), 3u);
    EXPECT_EQ(Popups()[2]->nameText->text, "Level up");
    EXPECT_EQ(Popups()[2]->descText->text, "I get 4 level. Available 20 skill points.");
}

// These three wrappers share one function type, so a table row can pair a control method with a
// pointer to the field it changes.
void Red(Hero::Data& hero, int r) {
    hero.RedCommiteControl(r);
}
void Second(Hero::Data& hero, int r) {
    hero.ConsignmentControl(r);
}
void Third(Hero::Data& hero, int r) {
    hero.CommuneControl(r);
}

TEST_F(ClockTest, FactionStandingsStayWithinAHundred) {
    struct Case {
        void (*control)(Hero::Data&, int);
        int Hero::Data::*standing;
        int from;
        int change;
        int to;
    };
    // The last two rows would overflow int if the change were simply added: the standing must
    // still end at the limit. The lowest int is written as a subtraction because 2147483648
    // doesn't fit in an int.
    const Case cases[] = {
        {Red, &Hero::Data::redCommitte, 0, 150, 100},
        {Third, &Hero::Data::commune, -90, -30, -100},
        {Second, &Hero::Data::consignment, 10, -25, -15},
        {Second, &Hero::Data::consignment, 100, 2147483647, 100},
        {Red, &Hero::Data::redCommitte, -100, -2147483647 - 1, -100},
    };
    for (const Case& c : cases) {
        // A new record puts all three standings at 0, so the sum of the other two must still be 0
        // after the call.
        hero = Hero::Data{};
        hero.*c.standing = c.from;
        c.control(hero, c.change);
        EXPECT_EQ(hero.*c.standing, c.to) << c.from << " + " << c.change;
        int others = hero.redCommitte + hero.consignment + hero.commune - hero.*c.standing;
        EXPECT_EQ(others, 0) << "only its own faction moves";
    }
    EXPECT_TRUE(Popups().empty());
}

}  // namespace
