#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/audio.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/store/memory_store.h"
#include "engine/store/store.h"
#include "frontends/headless/headless.h"

namespace {

// Answers line over and over on an empty scene with store as the current store.
void AnswerRepeatedly(benchmark::State& state, const std::string& line,
                      std::unique_ptr<MemoryStore> store) {
    Store::SetCurrent(std::move(store));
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
    Store::SetCurrent(std::make_unique<MemoryStore>());
}

// The "store" answer over a store of N keys: it should grow linearly with N.
void StoreAnswer(benchmark::State& state) {
    auto store = std::make_unique<MemoryStore>();
    for (int64_t i = 0; i < state.range(0); ++i)
        store->SetString("Key" + std::to_string(i), "{\"value\":" + std::to_string(i) + "}");
    AnswerRepeatedly(state, "{\"op\":\"store\"}\n", std::move(store));
}
BENCHMARK(StoreAnswer)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

// One command line of N distinct members, all but "op" unknown, under the 1 MiB limit at
// 70,000: reading and refusing it should grow linearly with N (it once grew with N²).
void ManyMembersInOneLine(benchmark::State& state) {
    std::string line = R"({"op":"screen")";
    for (int64_t i = 0; i < state.range(0); ++i)
        line += ",\"m" + std::to_string(i) + "\":1";
    line += "}\n";
    AnswerRepeatedly(state, line, std::make_unique<MemoryStore>());
}
BENCHMARK(ManyMembersInOneLine)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 70'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
