/*
 * Checks the shared random generator for repeatable runs, range limits and an even spread. Apart
 * from the test of system seeds, each test sets a fixed seed first, so its draws are the same on
 * every run and a failure can be reproduced. The range tests make many draws and look at the
 * extremes they reached, which shows both that no value falls outside and that the ends are not
 * missed.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

namespace {

// A mixed run of draws, as the game makes them.
std::vector<double> Draws(int draws) {
    std::vector<double> values;
    for (int i = 0; i < draws; ++i) {
        // Int and Float take turns so that the seed has to govern both. Each result fits a double
        // exactly, so runs can be compared with plain equality.
        values.push_back(Random::Int(0, 100));
        values.push_back(Random::Float(-1, 1));
    }
    return values;
}

TEST(RandomTest, ASeedMakesARunRepeatable) {
    for (uint64_t seed : {uint64_t{0}, uint64_t{42}, std::numeric_limits<uint64_t>::max()}) {
        Random::Seed(seed);
        std::vector<double> first = Draws(500);
        Random::Seed(seed);
        EXPECT_EQ(Draws(500), first) << seed;
    }
    Random::Seed(1);
    std::vector<double> one = Draws(50);
    Random::Seed(2);
    EXPECT_NE(Draws(50), one);
}

TEST(RandomTest, SystemSeedsDifferBetweenRuns) {
    Random::SeedFromSystem();
    std::vector<double> first = Draws(20);
    Random::SeedFromSystem();
    EXPECT_NE(Draws(20), first);
}

TEST(RandomTest, IntStaysInItsRangeAndNeverGivesTheUpperBound) {
    Random::Seed(7);
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int min, maxExclusive;
        int lowest, highest;  // expected extremes over many draws
    };
    // The upper bound is excluded: -5 to 5 reaches 4 at most, and 3 to 4 can only give 3. With
    // 20000 draws from at most 100 values, missing an extreme by chance is practically impossible,
    // so exact equality is a fair check.
    std::vector<Case> cases = {
        {0, 100, 0, 99}, {-5, 5, -5, 4}, {3, 4, 3, 3},
        {0, 2, 0, 1},    {5, 5, 5, 5},  // empty range gives min
        {7, 3, 7, 7},                   // inverted range gives min
    };
    for (const auto& c : cases) {
        // Start at the opposite ends, so the first draw replaces both.
        int lowest = kMax, highest = kMin;
        for (int i = 0; i < 20000; ++i) {
            int value = Random::Int(c.min, c.maxExclusive);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_EQ(lowest, c.lowest) << c.min << ".." << c.maxExclusive;
        EXPECT_EQ(highest, c.highest) << c.min << ".." << c.maxExclusive;
    }
    // The widest range: its width, 4294967295, does not fit an int, so computing it in int would
    // overflow.
    for (int i = 0; i < 1000; ++i) {
        int value = Random::Int(kMin, kMax);
        ASSERT_LT(value, kMax);
    }
}

TEST(RandomTest, IntIsUniformEnoughForPercentChances) {
    Random::Seed(99);
    constexpr int kDraws = 200000;
    std::vector<int> counts(100);
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<size_t>(Random::Int(0, 100))];
    // Each value expects 2000 draws; six standard deviations (about 266) is never reached
    // by chance but is by an off-by-one or a modulo bias.
    for (int value = 0; value < 100; ++value) {
        // One standard deviation is the square root of 200000 * 0.01 * 0.99, about 44.5.
        EXPECT_NEAR(counts[static_cast<size_t>(value)], kDraws / 100, 266) << value;
    }
    // A 55 percent chance is a draw below 55, that is the values 0 to 54, which are 55 of the 100.
    int below55 = 0;
    for (int value = 0; value < 55; ++value)
        below55 += counts[static_cast<size_t>(value)];
    EXPECT_NEAR(below55 / double{kDraws}, 0.55, 0.01);
}

TEST(RandomTest, FloatStaysWithinBothEnds) {
    Random::Seed(3);
    struct Case {
        float min, max;
    };
    // {10, 10} has no width and must give exactly 10. The ends 0.9f and 1.1f are not round binary
    // numbers, so rounding could carry a result past one of them.
    for (const auto& c : std::vector<Case>{{0, 1}, {-2.5f, 2.5f}, {10, 10}, {0.9f, 1.1f}}) {
        float lowest = c.max, highest = c.min;
        for (int i = 0; i < 20000; ++i) {
            float value = Random::Float(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // Spread over the whole range, not stuck in one part of it.
        EXPECT_LT(lowest, c.min + (c.max - c.min) * 0.01f + 1e-6f) << c.min;
        // For 0 to 1 the highest draw has to pass about 0.99. The extra 1e-6f matters for {10,
        // 10}, where one percent of the width is 0 and the strict comparison would otherwise fail.
        EXPECT_GT(highest, c.max - (c.max - c.min) * 0.01f - 1e-6f) << c.max;
    }
}

}  // namespace
