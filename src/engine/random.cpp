#include "engine/random.h"

#include <limits>

// The draws map raw generator output by hand: the standard distributions differ between
// standard libraries, and a seeded run must replay the same on every front end.

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(uint64_t seed) {
    Generator().seed(seed);
}

void Random::SeedFromSystem() {
    std::random_device device;
    uint64_t seed = (uint64_t{device()} << 32) ^ device();
    Seed(seed);
}

int Random::Int(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(int64_t{maxExclusive} - min);
    // Rejection keeps every value equally likely.
    uint64_t limit =
        std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
    uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::Float(float min, float max) {
    // 2^24 + 1 evenly spaced steps: a float's precision, and both ends reachable.
    constexpr uint64_t steps = uint64_t{1} << 24;
    uint64_t draw = Generator()() >> 39;  // 25 bits
    while (draw > steps)
        draw = Generator()() >> 39;
    double t = static_cast<double>(draw) / static_cast<double>(steps);
    return static_cast<float>(min + (double{max} - min) * t);
}
