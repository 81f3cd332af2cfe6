#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/engine.h"
#include "frontends/simulator/life_pool.h"
#include "screens/screens.h"

namespace {

// Whole careful lives on the shipped content, one worker process at a time, as
// `ashen --simulate` plays them. The time is the workers' processor time; the counters are
// exploration turns per processor second, with each life's set-up (forking, building the
// screens, making the hero) and without it.
void BM_SimulatedCarefulLives(benchmark::State& state) {
    std::vector<std::string> problems;
    if (!content::Load(content::DefaultDir(), problems))
        return state.SkipWithError("the content does not load");
    simulator::SetUp setUp = [](Engine& engine) {
        RegisterScreens(engine);
        engine.LoadSceneNow(kFirstScene);
    };
    const int lives = static_cast<int>(state.range(0));
    double turns = 0, cpuSeconds = 0, playSeconds = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        simulator::PoolRun run = simulator::PlayLives(setUp, simulator::PolicyName::Careful,
                                                      simulator::Caps{}, seed++, lives, 1);
        for (const simulator::LifeResult& life : run.results) {
            turns += life.turns;
            playSeconds += life.playSeconds;
        }
        cpuSeconds += run.cpuSeconds;
        state.SetIterationTime(run.cpuSeconds);
    }
    state.counters["turns_per_cpu_s"] = turns / cpuSeconds;
    state.counters["turns_per_cpu_s_in_play"] = turns / playSeconds;
}
BENCHMARK(BM_SimulatedCarefulLives)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
