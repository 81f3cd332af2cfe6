#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "frontends/terminal/draw/cell_grid.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"
#include "frontends/terminal/draw/view_state.h"
#include "hero/hero_data.h"
#include "screens/screens.h"

namespace {

// The terminal's per-frame cost at a main screen tab: laying the screen out and painting it
// into the cell grid the terminal copies from. `tab` empty keeps the one open at the start.
void LayoutAndPaint(benchmark::State& state, const std::string& tab) {
    std::vector<std::string> problems;
    if (!content::Load(content::DefaultDir(), problems)) {
        state.SkipWithError("content does not load");
        return;
    }
    VirtualClock clock;
    Engine engine(clock);
    RegisterScreens(engine);
    engine.LoadSceneNow("MainScene");
    Hero::data.locationList.fill(true);
    if (auto* button = engine.ActiveScene()->Find<Button>(tab)) button->Click();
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

void BM_MainScreenLayoutAndPaint(benchmark::State& state) {
    LayoutAndPaint(state, "");
}
BENCHMARK(BM_MainScreenLayoutAndPaint);

// The map with all eleven places known.
void BM_MapLayoutAndPaint(benchmark::State& state) {
    LayoutAndPaint(state, "Tabs/MapTab");
}
BENCHMARK(BM_MapLayoutAndPaint);

}  // namespace
