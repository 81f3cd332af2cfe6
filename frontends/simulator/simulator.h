#pragma once

#include <cstdint>
#include <ostream>

#include "frontends/simulator/life_pool.h"
#include "frontends/simulator/settings.h"

namespace simulator {

// Plays the lives asked for with each policy asked for and reports them: the table on `out`,
// then the JSON line if asked, and the CSV and SVG files. Returns the exit code: 0, or 1
// when a file cannot be written or a life's process failed (told on `err`).
int Run(const Settings& settings, uint64_t seed, const SetUp& setUp, std::ostream& out,
        std::ostream& err);

}  // namespace simulator
