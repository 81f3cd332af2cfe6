#include <benchmark/benchmark.h>

#include "bench/allocation_count.h"
#include "bench/main_screen.h"
#include "frontends/headless/tree_report.h"

namespace {

// Steps `run` the way every benchmark here does, noting its heap allocations per iteration.
template <class Run>
void Measure(benchmark::State& state, Run run) {
    int64_t before = AllocationCount();
    for (auto _ : state)
        run();
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

// One fixed tick of the main screen with nothing happening: what the game costs at rest,
// 50 times a second.
void BM_MainScreenTick(benchmark::State& state) {
    MainScreenBench bench;
    if (!bench.loaded) return state.SkipWithError("the main screen does not load");
    Measure(state, [&] { bench.engine.StepTick(bench.clock); });
}
BENCHMARK(BM_MainScreenTick);

// The automation's `screen` answer on the main screen, as the line it sends.
void BM_MainScreenScreenAnswer(benchmark::State& state) {
    MainScreenBench bench;
    if (!bench.loaded) return state.SkipWithError("the main screen does not load");
    Measure(state, [&] {
        std::string line = headless::ScreenReport(bench.scene(), false).dump();
        benchmark::DoNotOptimize(line);
    });
}
BENCHMARK(BM_MainScreenScreenAnswer);

}  // namespace
