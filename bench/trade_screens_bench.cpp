#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_count.h"
#include "bench/main_screen.h"

namespace {

// One fixed tick at rest with a tab of the hero or the town open: the status bars settled,
// the trader's goods and the mirrored bag showing. Nothing changes, so nothing is composed.
void TickOnTab(benchmark::State& state, const std::string& tab, const std::string& inner) {
    MainScreenBench bench;
    if (!bench.loaded) return state.SkipWithError("the main screen does not load");
    for (const std::string& path : {tab, inner}) {
        if (path.empty()) continue;
        auto* button = bench.scene().Find<Button>(path);
        if (!button) return state.SkipWithError("a tab is missing");
        button->Click();
    }
    for (int i = 0; i < 400; ++i)  // the bars come to rest
        bench.engine.StepTick(bench.clock);
    int64_t before = AllocationCount();
    for (auto _ : state)
        bench.engine.StepTick(bench.clock);
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_TickOnTheHeroTab(benchmark::State& state) {
    TickOnTab(state, "Tabs/HeroTab", "");
}
BENCHMARK(BM_TickOnTheHeroTab);

void BM_TickOnTheTrader(benchmark::State& state) {
    TickOnTab(state, "Tabs/TownTab", "Town/TownTabs/TraderTab");
}
BENCHMARK(BM_TickOnTheTrader);

void BM_TickOnTheWorkbench(benchmark::State& state) {
    TickOnTab(state, "Tabs/TownTab", "Town/TownTabs/WorkbenchTab");
}
BENCHMARK(BM_TickOnTheWorkbench);

}  // namespace
