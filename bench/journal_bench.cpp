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
#include "journal/event_journal.h"
#include "screens/screens.h"
#include "ui/message_log.h"
#include "world/enemy.h"
#include "world/world_templates.h"

namespace {

// The main screen with a fight on, a few ticks in.
bool StartFight(benchmark::State& state, Engine& engine, VirtualClock& clock) {
    std::vector<std::string> problems;
    if (!content::Load(content::DefaultDir(), problems)) {
        state.SkipWithError("content does not load");
        return false;
    }
    RegisterScreens(engine);
    engine.LoadSceneNow("MainScene");
    engine.StepTick(clock);
    auto* journal = engine.ActiveScene()->Find<EventJournal>("Journal");
    journal->StartBattle(*WorldTemplates::Current().enemies.front());
    for (int i = 0; i < 5; ++i)
        engine.StepTick(clock);
    return true;
}

// A fixed tick of the whole main screen while the enemy's bar glides and nothing else
// happens: the cost a fight adds to every tick.
void BM_MainScreenTickInAFight(benchmark::State& state) {
    VirtualClock clock;
    Engine engine(clock);
    if (!StartFight(state, engine, clock)) return;
    for (auto _ : state)
        engine.StepTick(clock);
}
BENCHMARK(BM_MainScreenTickInAFight);

// The terminal's layout and paint of the message log open on its newest page, with every
// entry it keeps recorded, at 80x24.
void BM_FullMessageLogLayoutAndPaint(benchmark::State& state) {
    VirtualClock clock;
    Engine engine(clock);
    if (!StartFight(state, engine, clock)) return;
    while (MessageLog::Entries().size() < MessageLog::kKept) {
        MessageLog::Record("Кровотечение",
                           "У меня кровотечение. Нужно перевязать рану.\n"
                           "<color=red>-5 здоровья.</color>");
    }
    engine.ActiveScene()->Find<Button>("Periphery/Strip/OpenLog")->Click();
    engine.StepTick(clock);
    const Node& scene = *engine.ActiveScene();
    ViewState view;
    CellGrid grid(80, 24);
    for (auto _ : state) {
        Layout layout = BuildLayout(scene, 80, 24);
        Paint(layout, view, grid);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_FullMessageLogLayoutAndPaint);

}  // namespace
