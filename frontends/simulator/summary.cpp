/*
 * Turns the results of one policy's lives into totals and quartiles, and writes them as a text
 * table, a JSON object or CSV rows. Summarise does the reckoning over the lives; the table and the
 * JSON both read its Summary, so they differ only in rounding and in what they show. The CSV rows
 * print each life directly and take only the policy from the Summary. Causes and qualities serve
 * as array indexes throughout, so the arrays must keep the order of Cause and kQualities.
 */
#include "frontends/simulator/summary.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace simulator {

namespace {

// Picks one figure out of each life as a double; QuartilesOf sorts the list, so the order of
// `lives` does not matter.
template <class Field>
Quartiles Over(const std::vector<LifeResult>& lives, Field field) {
    std::vector<double> values;
    values.reserve(lives.size());
    for (const LifeResult& life : lives)
        values.push_back(static_cast<double>(field(life)));
    return QuartilesOf(std::move(values));
}

// Rounds to two decimals: 12.3456 becomes 12.35. The nested braces make a JSON object because each
// inner pair starts with a string.
nlohmann::ordered_json Json(const Quartiles& quartiles) {
    auto rounded = [](double value) { return std::round(value * 100) / 100; };
    return {{"q1", rounded(quartiles.q1)},
            {"median", rounded(quartiles.median)},
            {"q3", rounded(quartiles.q3)}};
}

// Formats in a stream of its own, so the caller's precision stays as it was. A whole of 0 gives
// 0.0%, and 1 of 3 gives 33.3%.
std::string Share(long part, long whole) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << (whole ? 100.0 * part / whole : 0.0) << "%";
    return text.str();
}

}  // namespace

// Takes the values by value because it sorts them. With no values all three quartiles are 0.
Quartiles QuartilesOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    auto at = [&values](double share) {
        // For 1, 2, 3, 4 the first quartile has rank 0.25 * 3 = 0.75, so it lies three quarters of
        // the way from 1 to 2, at 1.75.
        double rank = share * static_cast<double>(values.size() - 1);
        size_t low = static_cast<size_t>(std::floor(rank));
        // With a single value low + 1 would point past the end, so both neighbours become that
        // value.
        size_t high = std::min(low + 1, values.size() - 1);
        return values[low] + (values[high] - values[low]) * (rank - static_cast<double>(low));
    };
    return {at(0.25), at(0.5), at(0.75)};
}

Summary Summarise(PolicyName policy, int jobs, uint64_t seed, const std::vector<LifeResult>& lives,
                  double wallSeconds, double cpuSeconds) {
    Summary summary;
    summary.policy = policy;
    summary.lives = static_cast<int>(lives.size());
    summary.jobs = jobs;
    summary.seed = seed;
    summary.turns = Over(lives, [](const LifeResult& l) { return l.turns; });
    summary.days = Over(lives, [](const LifeResult& l) { return l.days; });
    summary.level = Over(lives, [](const LifeResult& l) { return l.level; });
    summary.roublesEarned = Over(lives, [](const LifeResult& l) { return l.roublesEarned; });
    summary.roublesHeld = Over(lives, [](const LifeResult& l) { return l.roublesHeld; });
    summary.places = Over(lives, [](const LifeResult& l) { return l.placesVisited; });
    // Lives that reached a cap or got stuck have no defeat to price, and counting them would pull
    // the gear quartiles towards 0. When nobody was defeated the quartiles are 0.
    std::vector<LifeResult> defeated;
    double playSeconds = 0;
    for (const LifeResult& life : lives) {
        for (size_t quality = 0; quality < life.found.size(); ++quality)
            summary.found[quality] += life.found[quality];
        summary.fightsWon += life.fightsWon;
        summary.fightsLost += life.fightsLost;
        summary.fightsFled += life.fightsFled;
        summary.allTurns += life.turns;
        summary.fullBackpackTurns += life.fullBackpackTurns;
        summary.exhaustedTurns += life.exhaustedTurns;
        playSeconds += life.playSeconds;
        // Cause values run from 0 to kCauseCount - 1 without gaps, so a cause is its own index;
        // adding one means raising the count too.
        ++summary.causes[static_cast<size_t>(life.cause)];
        if (life.cause != Cause::Alive && life.cause != Cause::Stuck) defeated.push_back(life);
    }
    summary.gearLost = Over(defeated, [](const LifeResult& l) { return l.gearLost; });
    // A time of 0 leaves its rate at 0 instead of dividing by it. For 4000 turns, 2 seconds on the
    // wall and 8 of processor time give 2000 turns/s and 500 per core.
    if (wallSeconds > 0) summary.turnsPerSecond = summary.allTurns / wallSeconds;
    if (cpuSeconds > 0) summary.turnsPerSecondPerCore = summary.allTurns / cpuSeconds;
    if (playSeconds > 0) summary.turnsPerSecondInPlay = summary.allTurns / playSeconds;
    return summary;
}

void WriteTable(std::ostream& out, const Summary& s) {
    out << "Policy " << PolicyText(s.policy) << ": " << s.lives << " lives, seed " << s.seed << ", "
        << s.jobs << (s.jobs == 1 ? " job" : " jobs") << "\n";
    // These settings stay on `out` after the call, and the speed line leaves the precision at 0,
    // so each table has to set one decimal afresh.
    out << std::fixed << std::setprecision(1);
    out << "  " << std::left << std::setw(22) << "" << std::right << std::setw(10) << "Q1"
        << std::setw(10) << "median" << std::setw(10) << "Q3"
        << "\n";
    auto row = [&out](const char* name, const Quartiles& q) {
        out << "  " << std::left << std::setw(22) << name << std::right << std::setw(10) << q.q1
            << std::setw(10) << q.median << std::setw(10) << q.q3 << "\n";
    };
    row("turns", s.turns);
    row("in-game days", s.days);
    row("level", s.level);
    row("roubles earned", s.roublesEarned);
    row("roubles at the end", s.roublesHeld);
    row("places visited", s.places);
    row("gear lost at defeat", s.gearLost);
    out << "  items found:";
    for (size_t quality = 0; quality < kQualities.size(); ++quality)
        out << " " << kQualities[quality] << " " << s.found[quality];
    out << "\n  fights: won " << s.fightsWon << ", lost " << s.fightsLost << ", fled "
        << s.fightsFled << "\n  ended by:";
    for (int cause = 0; cause < kCauseCount; ++cause) {
        if (s.causes[static_cast<size_t>(cause)])
            out << " " << CauseName(static_cast<Cause>(cause)) << " "
                << s.causes[static_cast<size_t>(cause)];
    }
    out << "\n  turns with a full backpack: " << s.fullBackpackTurns << " of " << s.allTurns << " ("
        << Share(s.fullBackpackTurns, s.allTurns) << "); begun exhausted: " << s.exhaustedTurns
        << " (" << Share(s.exhaustedTurns, s.allTurns) << ")\n";
    out << std::setprecision(0) << "  speed: " << s.turnsPerSecond << " turns/s, "
        << s.turnsPerSecondPerCore << " turns/s per core (" << s.turnsPerSecondInPlay
        << " in play, each life's set-up left out)\n";
}

// Keys keep the order they are added in. The key "roubles" is the money held at the end, and a
// cause that ended no life has no key, so a reader must take a missing one as 0.
nlohmann::ordered_json SummaryJson(const Summary& s) {
    nlohmann::ordered_json causes = nlohmann::ordered_json::object();
    for (int cause = 0; cause < kCauseCount; ++cause) {
        if (s.causes[static_cast<size_t>(cause)])
            causes[std::string(CauseName(static_cast<Cause>(cause)))] =
                s.causes[static_cast<size_t>(cause)];
    }
    nlohmann::ordered_json found = nlohmann::ordered_json::object();
    for (size_t quality = 0; quality < kQualities.size(); ++quality)
        found[kQualities[quality]] = s.found[quality];
    nlohmann::ordered_json json = {
        {"lives", s.lives},
        {"policy", PolicyText(s.policy)},
        {"jobs", s.jobs},
        {"seed", s.seed},
        {"turns", Json(s.turns)},
        {"days", Json(s.days)},
        {"level", Json(s.level)},
        {"roubles", Json(s.roublesHeld)},
        {"roublesEarned", Json(s.roublesEarned)},
        {"places", Json(s.places)},
        {"gearLost", Json(s.gearLost)},
        {"found", found},
        {"fights", {{"won", s.fightsWon}, {"lost", s.fightsLost}, {"fled", s.fightsFled}}},
        {"causes", causes},
        {"fullBackpackTurns", s.fullBackpackTurns},
        {"exhaustedTurns", s.exhaustedTurns},
        {"turnsPerSecond", std::round(s.turnsPerSecond)},
        {"turnsPerSecondPerCore", std::round(s.turnsPerSecondPerCore)},
        {"turnsPerSecondInPlay", std::round(s.turnsPerSecondInPlay)},
    };
    return json;
}

// The columns must match WriteCsvRows one for one: seven, then one per quality, then eight. It is
// written once per file, since the rows of several policies follow one another.
void WriteCsvHeader(std::ostream& out) {
    out << "policy,life,turns,days,level,roublesEarned,roublesHeld";
    for (const char* quality : kQualities)
        out << ",found_" << quality;
    out << ",fightsWon,fightsLost,fightsFled,placesVisited,fullBackpackTurns,exhaustedTurns,"
           "gearLost,cause\n";
}

void WriteCsvRows(std::ostream& out, const Summary& summary, const std::vector<LifeResult>& lives) {
    // The life number starts at 0 again for each policy, so it takes policy and life together to
    // name a row.
    for (size_t at = 0; at < lives.size(); ++at) {
        const LifeResult& l = lives[at];
        // The three decimals touch only the days; the other figures are whole numbers.
        out << PolicyText(summary.policy) << "," << at << "," << l.turns << "," << std::fixed
            << std::setprecision(3) << l.days << "," << l.level << "," << l.roublesEarned << ","
            << l.roublesHeld;
        for (int count : l.found)
            out << "," << count;
        out << "," << l.fightsWon << "," << l.fightsLost << "," << l.fightsFled << ","
            << l.placesVisited << "," << l.fullBackpackTurns << "," << l.exhaustedTurns << ","
            << l.gearLost << "," << CauseName(l.cause) << "\n";
    }
}

}  // namespace simulator
