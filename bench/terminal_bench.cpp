#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/engine.h"
#include "frontends/terminal/draw/cell_grid.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"
#include "frontends/terminal/draw/view_state.h"
#include "screens/screens.h"

namespace {

// The terminal's per-frame cost at the busiest screen: laying out the main screen and
// painting it into the cell grid the terminal copies from.
void BM_MainScreenLayoutAndPaint(benchmark::State& state) {
    std::vector<std::string> problems;
    if (!content::Load(content::DefaultDir(), problems)) {
        state.SkipWithError("content does not load");
        return;
    }
    VirtualClock clock;
    Engine engine(clock);
    RegisterScreens(engine);
    engine.LoadSceneNow("MainScene");
    for (int i = 0; i < 5; ++i)
        engine.StepTick(clock);
    const Node& scene = *engine.ActiveScene();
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
