/*
 * Times one "store" command from request text to answer text. An empty scene on a virtual clock
 * with a null audio back end keeps other work small, and the store is filled with N short JSON
 * values before the timed loop starts.
 */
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

// The "store" answer over a store of N keys: it should grow linearly with N.
void StoreAnswer(benchmark::State& state) {
    auto store = std::make_unique<MemoryStore>();
    for (int64_t i = 0; i < state.range(0); ++i)
        store->SetString("Key" + std::to_string(i), "{\"value\":" + std::to_string(i) + "}");
    Store::SetCurrent(std::move(store));
    AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
    VirtualClock clock;
    Engine engine(clock);
    engine.RegisterScene("Empty", [](Scene&) {});
    engine.LoadSceneNow("Empty");
    for (auto _ : state) {
        std::istringstream in("{\"op\":\"store\"}\n");
        std::ostringstream out;
        RunHeadless(engine, clock, in, out);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetComplexityN(state.range(0));
    // The current store is shared by the whole program, so the filled one is swapped out before
    // the next benchmark runs.
    Store::SetCurrent(std::make_unique<MemoryStore>());
}
// Runs N = 1024, 4096, 16384 and 65536, then fits the times to a straight line.
BENCHMARK(StoreAnswer)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

}  // namespace
