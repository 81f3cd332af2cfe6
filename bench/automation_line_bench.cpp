#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/store/memory_store.h"
#include "engine/store/store.h"
#include "frontends/headless/headless.h"
#include "hero/hero_data.h"
#include "hero/stored_hero.h"

namespace {

// One command line of N distinct members, all but "op" unknown, under the 1 MiB limit at
// 70,000: reading and refusing it should grow linearly with N (it once grew with N²).
void ManyMembersInOneLine(benchmark::State& state) {
    std::string line = R"({"op":"screen")";
    for (int64_t i = 0; i < state.range(0); ++i)
        line += ",\"m" + std::to_string(i) + "\":1";
    line += "}\n";
    Store::SetCurrent(std::make_unique<MemoryStore>());
    AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
    VirtualClock clock;
    Engine engine(clock);
    engine.RegisterScene("Empty", [](Scene&) {});
    engine.LoadSceneNow("Empty");
    for (auto _ : state) {
        std::istringstream in(line);
        std::ostringstream out;
        RunHeadless(engine, clock, in, out);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ManyMembersInOneLine)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 70'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// The same for a stored hero record edited by hand: read at every start.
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
