#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/main_screen.h"
#include "frontends/headless/tree_report.h"

namespace {

// One fixed tick of the main screen with nothing happening: what the game costs at rest,
// 50 times a second.
void BM_MainScreenTick(benchmark::State& state) {
    MainScreenBench bench;
    if (!bench.loaded) return state.SkipWithError("the main screen does not load");
    Measure(state, [&] { bench.engine.StepTick(bench.clock); });
}
BENCHMARK(BM_MainScreenTick);

// The calls the engine made to nodes whose class does not override the step, one list per
// step, in tree order. Handles: a voice that has played its sound goes while the tick runs.
struct EmptyCalls {
    std::vector<Ref<Node>> tick, frame, late;
    explicit EmptyCalls(Node& scene) {
        scene.ForEach([this](Node& node) {
            if (!node.ActiveInHierarchy()) return;
            unsigned steps = node.OverriddenSteps();
            if (!(steps & kFixedTickStep)) tick.push_back(&node);
            if (!(steps & kFrameStep)) frame.push_back(&node);
            if (!(steps & kLateFrameStep)) late.push_back(&node);
        });
    }
};

// What a tick cost on top of its real work while the engine still found its nodes by walking
// the tree: the live active nodes collected from the whole tree for the tick and again for
// the frame, each list looked through for nodes to start, and every node called for every
// step, whether its class overrides it or not (the calls to those that do are the real
// tick's).
void WalkTheTreeAsBefore(Node& scene, const EmptyCalls& empty) {
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Node*> nodes;
        std::function<void(Node&)> collect = [&](Node& node) {
            if (!node.ActiveSelf() || node.IsDestroyRequested()) return;
            nodes.push_back(&node);
            for (const auto& child : node.Children())
                collect(*child);
        };
        collect(scene);
        int unstarted = 0;
        for (Node* node : nodes)
            unstarted += node->IsStarted() ? 0 : 1;
        benchmark::DoNotOptimize(unstarted);
        if (pass == 0) {
            for (const Ref<Node>& node : empty.tick)
                if (node) node->OnFixedTick();
        } else {
            for (const Ref<Node>& node : empty.frame)
                if (node) node->OnFrame();
            for (const Ref<Node>& node : empty.late)
                if (node) node->OnLateFrame();
        }
    }
}

// The baseline for BM_MainScreenTick: the same tick with the tree walked as before.
void BM_MainScreenTickWalkingTheTree(benchmark::State& state) {
    MainScreenBench bench;
    if (!bench.loaded) return state.SkipWithError("the main screen does not load");
    EmptyCalls empty(bench.scene());
    Measure(state, [&] {
        bench.engine.StepTick(bench.clock);
        WalkTheTreeAsBefore(bench.scene(), empty);
    });
}
BENCHMARK(BM_MainScreenTickWalkingTheTree);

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
