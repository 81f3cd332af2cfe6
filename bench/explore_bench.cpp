#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "content/content.h"
#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "journal/event_journal.h"
#include "journal/radio.h"
#include "screens/screens.h"

namespace {

// The main screen on its journal tab, a few ticks in.
struct JournalBench {
    VirtualClock clock;
    Engine engine{clock};
    EventJournal* journal = nullptr;

    JournalBench() {
        std::vector<std::string> problems;
        if (!content::Load(content::DefaultDir(), problems)) return;
        RegisterScreens(engine);
        engine.LoadSceneNow("MainScene");
        engine.StepTick(clock);
        journal = engine.ActiveScene()->Find<EventJournal>("Journal");
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            engine.StepTick(clock);
    }
};

// A tick with the radio shown and playing a station: its tuning step runs every tick and
// must cost nothing while the dial stands still.
void BM_MainScreenTickWithTheRadioOn(benchmark::State& state) {
    JournalBench bench;
    if (!bench.journal) return state.SkipWithError("the main screen does not load");
    bench.engine.ActiveScene()->Find<Button>("Journal/Explore/RadioButton")->Click();
    bench.journal->radio->slider->SetValue(102);
    bench.Ticks(5);
    Measure(state, [&] { bench.engine.StepTick(bench.clock); });
}
BENCHMARK(BM_MainScreenTickWithTheRadioOn);

// A tick with a locked box open: four bars sway every frame.
void BM_MainScreenTickWithALockOpen(benchmark::State& state) {
    JournalBench bench;
    if (!bench.journal) return state.SkipWithError("the main screen does not load");
    bench.journal->OpenLock();
    bench.Ticks(5);
    Measure(state, [&] { bench.engine.StepTick(bench.clock); });
}
BENCHMARK(BM_MainScreenTickWithALockOpen);

}  // namespace
