#pragma once

// The game's random helpers, over the engine's one generator.
class Matan {
public:
    // True when a draw from 0..99 is below chance, a whole percentage.
    static bool Fortune(int chance);
    // Uniform in min..max-1; min when max equals min.
    static int Rnd(int min, int max);
    // Uniform in min..max, both ends included.
    static float Rnd(float min, float max);
};
