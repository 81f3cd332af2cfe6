#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hero/hero_data.h"
#include "hero/stored_hero.h"

namespace {

// A stored hero record of N distinct members, edited by hand: read at every start, it should
// grow linearly with N.
void ManyMembersInAStoredRecord(benchmark::State& state) {
    std::string text = R"({"player_name":"Vera")";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += ",\"m" + std::to_string(i) + "\":1";
    text += "}";
    for (auto _ : state) {
        Hero::Data hero;
        std::vector<std::string> problems;
        ReadStoredHero(hero, text, problems);
        benchmark::DoNotOptimize(problems.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ManyMembersInAStoredRecord)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 70'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
