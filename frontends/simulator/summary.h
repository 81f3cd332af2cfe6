#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/simulator/life_result.h"
#include "frontends/simulator/settings.h"

namespace simulator {

struct Quartiles {
    double q1 = 0;
    double median = 0;
    double q3 = 0;
};
// Interpolated between the nearest ranks, so any number of lives gives one answer.
Quartiles QuartilesOf(std::vector<double> values);

// The figures of one policy's lives.
struct Summary {
    PolicyName policy = PolicyName::Careful;
    int lives = 0;
    int jobs = 0;
    uint64_t seed = 0;
    Quartiles turns, days, level, roublesEarned, roublesHeld, places, gearLost;
    std::array<long, 4> found{};
    long fightsWon = 0, fightsLost = 0, fightsFled = 0;
    long allTurns = 0, fullBackpackTurns = 0, exhaustedTurns = 0;
    std::array<int, kCauseCount> causes{};
    double turnsPerSecond = 0;         // over the run's wall-clock time
    double turnsPerSecondPerCore = 0;  // over the workers' processor time
    double turnsPerSecondInPlay = 0;   // the same without each life's set-up and start
};

Summary Summarise(PolicyName policy, int jobs, uint64_t seed, const std::vector<LifeResult>& lives,
                  double wallSeconds, double cpuSeconds);

void WriteTable(std::ostream& out, const Summary& summary);
nlohmann::ordered_json SummaryJson(const Summary& summary);
// One row per life, after a header row.
void WriteCsvHeader(std::ostream& out);
void WriteCsvRows(std::ostream& out, const Summary& summary, const std::vector<LifeResult>& lives);

}  // namespace simulator
