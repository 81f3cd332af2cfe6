#pragma once

#include <string>
#include <vector>

#include "frontends/simulator/life_result.h"

namespace simulator {

struct SurvivalCurve {
    std::string name;  // the policy
    std::vector<LifeResult> lives;
};

// An SVG picture of the share of lives still going against the turns played, one line per
// curve. A life that reached a cap (or got stuck) is still going at its last turn.
std::string SurvivalPlot(const std::vector<SurvivalCurve>& curves);

}  // namespace simulator
