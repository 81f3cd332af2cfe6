#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

// Heap allocations made through operator new since the benchmark program started.
int64_t AllocationCount();

// Steps `run` the way every benchmark here does, noting its heap allocations per iteration.
template <class Run>
void Measure(benchmark::State& state, Run run) {
    int64_t before = AllocationCount();
    for (auto _ : state)
        run();
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
