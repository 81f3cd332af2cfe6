#pragma once

#include <array>
#include <string_view>

namespace simulator {

// Why a life ended. Only Stuck is not the game's own: the policy found nothing it could do.
enum class Cause : int {
    Alive,  // it reached a cap
    Battle,
    Exhaustion,
    Hunger,
    Thirst,
    Radiation,
    Bleeding,
    Event,
    Other,
    Stuck,
};
inline constexpr int kCauseCount = 10;
std::string_view CauseName(Cause cause);

inline constexpr std::array<const char*, 4> kQualities = {"common", "rare", "legend", "myth"};

// One life's figures. Plain numbers only: a worker process hands it over as bytes.
struct LifeResult {
    int turns = 0;  // exploration turns played
    double days = 0;
    int level = 1;
    int roublesEarned = 0;
    int roublesHeld = 0;
    std::array<int, 4> found{};  // items found, by quality as in kQualities
    int fightsWon = 0;
    int fightsLost = 0;
    int fightsFled = 0;
    int placesVisited = 1;
    int fullBackpackTurns = 0;  // turns that found nothing for want of a free cell
    int exhaustedTurns = 0;     // turns begun without the energy to pay them
    int gearLost = 0;           // the worn weapon, helmet and armour's price at a defeat
    double playSeconds = 0;     // processor time from the first turn on, set-up left out
    Cause cause = Cause::Alive;
};

}  // namespace simulator
