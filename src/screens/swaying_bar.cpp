#include "screens/swaying_bar.h"

#include <cmath>

#include "engine/widgets/animated_value.h"
#include "engine/widgets/slider.h"

void SwayingBar::OnFrame() {
    if (!bar || !motion) return;
    // Up in the first half of the loop, down in the second.
    double there = 1 - std::fabs(2 * motion->position - 1);
    bar->SetValue(bar->minValue + (bar->maxValue - bar->minValue) * static_cast<float>(there));
}
