#include <benchmark/benchmark.h>

#include "bench/main_screen.h"
#include "frontends/terminal/draw/cell_grid.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"
#include "frontends/terminal/draw/view_state.h"

namespace {

// The terminal's per-frame cost at the busiest screen: laying out the main screen and
// painting it into the cell grid the terminal copies from.
void BM_MainScreenLayoutAndPaint(benchmark::State& state) {
    MainScreenBench bench;
    if (!bench.loaded) return state.SkipWithError("the main screen does not load");
    const Node& scene = bench.scene();
    ViewState view;
    CellGrid grid(120, 40);
    for (auto _ : state) {
        Layout layout = BuildLayout(scene, 120, 40);
        Paint(layout, view, grid);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_MainScreenLayoutAndPaint);

}  // namespace
