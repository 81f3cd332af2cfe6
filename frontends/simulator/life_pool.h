#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "frontends/simulator/life.h"
#include "frontends/simulator/settings.h"

namespace simulator {

// Registers the screens on a new engine and loads the first one.
using SetUp = std::function<void(Engine&)>;

// The seed of life `index` of a run seeded with `seed`: the same whatever plays it.
uint64_t LifeSeed(uint64_t seed, int index);

// Plays one life in this process, from a fresh engine, store and generator.
LifeResult PlayLife(const SetUp& setUp, PolicyName policy, Caps caps, uint64_t seed);

// Plays `lives` lives on up to `jobs` worker processes at once, one process per life.
// The game keeps its state in process-wide statics (the hero record, the generator, the
// store, the engine), so lives cannot share a process: each is forked from this one as it
// stands, with the content loaded. Failures (a life whose process died) are told in
// `failures`; their results stay as a stuck life's.
struct PoolRun {
    std::vector<LifeResult> results;  // by life index
    std::vector<std::string> failures;
    double wallSeconds = 0;
    double cpuSeconds = 0;  // the workers' own time
};
PoolRun PlayLives(const SetUp& setUp, PolicyName policy, Caps caps, uint64_t seed, int lives,
                  int jobs);

}  // namespace simulator
