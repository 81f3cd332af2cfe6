#pragma once

#include "engine/widgets/slider.h"

// A status bar covers 5 % of the way left to its value each fixed tick, so it glides
// instead of jumping.
inline void Approach(Slider& bar, float target) {
    float value = bar.Value();
    bar.SetValue(value + (target - value) * 0.05f);
}
