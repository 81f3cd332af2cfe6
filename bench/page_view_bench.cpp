#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/engine.h"
#include "frontends/web/page_view.h"
#include "screens/screens.h"

namespace {

// The web page's per-frame cost at the busiest screen when nothing changed: the look over
// the shown tree that finds nothing to send.
void BM_PageViewIdleMainScreen(benchmark::State& state) {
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
    const Scene& scene = *engine.ActiveScene();
    PageView view;
    size_t firstLook = view.Update(scene).size();
    state.counters["first_look_bytes"] = static_cast<double>(firstLook);
    for (auto _ : state) {
        const std::string& changes = view.Update(scene);
        if (!changes.empty()) state.SkipWithError("an unchanged screen sent changes");
        benchmark::DoNotOptimize(changes);
    }
}
BENCHMARK(BM_PageViewIdleMainScreen);

}  // namespace
