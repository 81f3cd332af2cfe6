#pragma once

#include <cstdint>
#include <random>

// The one process-wide generator behind every random draw of the game.
class Random {
public:
    static void Seed(uint64_t seed);
    static void SeedFromSystem();
    // Uniform in min..maxExclusive-1; an empty range (max <= min) gives min.
    static int Int(int min, int maxExclusive);
    // Uniform in min..max, both ends included.
    static float Float(float min, float max);
    static std::mt19937_64& Generator();
};
