/*
 * Checks the random helpers in Matan, then the starting values and JSON form of Hero::Data. The
 * random tests seed the generator first, so a run can be repeated, and the record tests work on
 * local records rather than the shared one.
 */
#include "hero/matan.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"
#include "hero/hero_data.h"

namespace {

TEST(MatanTest, FortuneTakesWholePercentages) {
    Random::Seed(11);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(Matan::Fortune(0));
        ASSERT_FALSE(Matan::Fortune(-5));
        ASSERT_TRUE(Matan::Fortune(100));
        hits += Matan::Fortune(25) ? 1 : 0;
    }
    // The standard deviation here is about 43 hits, so 200 leaves more than four of them on either
    // side.
    EXPECT_NEAR(hits, 2500, 200);
}

TEST(MatanTest, RndNeverReturnsItsUpperBound) {
    Random::Seed(12);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(Matan::Rnd(0, 1), 0);
        // Equal bounds return that bound, the one case where the upper bound comes back. The float
        // form below may reach its upper end.
        ASSERT_EQ(Matan::Rnd(3, 3), 3);
        seen.insert(Matan::Rnd(4, 6));
        float real = Matan::Rnd(0.5f, 1.5f);
        ASSERT_GE(real, 0.5f);
        ASSERT_LE(real, 1.5f);
    }
    EXPECT_EQ(seen, (std::set<int>{4, 5}));
}

TEST(HeroRecordTest, FreshRecordHoldsTheStartValues) {
    Hero::Data hero;
    EXPECT_EQ(hero.health, 100);
    EXPECT_EQ(hero.maxHealth, 100);
    EXPECT_EQ(hero.energy, 100);
    EXPECT_EQ(hero.maxEnergy, 100);
    EXPECT_EQ(hero.hungry, 100);
    EXPECT_EQ(hero.thirst, 100);
    EXPECT_EQ(hero.rubles, 500);
    EXPECT_EQ(hero.maxWeight, 40);
    EXPECT_EQ(hero.level, 1);
    EXPECT_EQ(hero.points, 5);
    EXPECT_EQ(hero.craftLevel, 1);
    EXPECT_EQ(hero.traderRubles, 800);
    EXPECT_EQ(hero.radioEnergy, 90);
    EXPECT_EQ(hero.language, "RUS");
    EXPECT_EQ(hero.player_name, "Vasiliy");
    EXPECT_EQ(hero.player_skin, "Герой0");
    EXPECT_EQ(hero.player_proff, "Грузчик");
    EXPECT_EQ(hero.time.x, 1);
    EXPECT_EQ(hero.time.y, 9);
    EXPECT_EQ(hero.time.z, 0);
    // Only the first location is known; the other ten elements are filled with false.
    std::array<bool, 11> known{true};
    EXPECT_EQ(hero.locationList, known);
    EXPECT_TRUE(hero.effects.empty());
    EXPECT_EQ(Hero::showRate, "Не показывалось");
}

TEST(HeroRecordTest, StoredFormKeepsDeclarationOrderAndLeavesOutScreenState) {
    Hero::Data hero;
    hero.language = "ENG";
    std::string text = WriteJson(hero);
    EXPECT_EQ(text.find("language"), std::string::npos);
    EXPECT_EQ(text.find("messageBool"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("{\"health\":100,\"maxHealth\":100,", 0), 0u) << text;
    EXPECT_LT(text.find("\"locationList\":[true,false"), text.find("\"redCommitte\""));
    EXPECT_LT(text.find("\"player_proff\""), text.find("\"time\":{\"x\":")) << text;
    EXPECT_EQ(text.substr(text.size() - 17), "\"intelligence\":0}");

    Hero::Data restored;
    // A value other than the default 500 shows that reading overwrites the field. The language
    // isn't in the text, so it stays at the default "RUS" although the source had "ENG".
    restored.rubles = 1;
    ASSERT_TRUE(ReadJson(restored, text));
    EXPECT_EQ(WriteJson(restored), text);
    EXPECT_EQ(restored.language, "RUS");
}

}  // namespace
