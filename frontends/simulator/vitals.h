#pragma once

#include <array>
#include <string>
#include <vector>

namespace simulator {

// What the hero report says of the hero, the part the policies and the figures use.
struct Vitals {
    int health = 0;
    int maxHealth = 0;
    int energy = 0;
    int hungry = 0;
    int thirst = 0;
    int rads = 0;
    int rubles = 0;
    int level = 1;
    int day = 1;
    int hour = 9;
    int minute = 0;
    int location = 0;
    std::array<bool, 11> known{};
    bool bleeding = false;

    // Days since the start of play, the first morning at 0.
    double DaysPlayed() const { return day - 1 + (hour - 9 + minute / 60.0) / 24.0; }

    // False when there is no hero report, or it does not read.
    bool Read();

private:
    std::string read_;  // the report the values were read from
};

}  // namespace simulator
