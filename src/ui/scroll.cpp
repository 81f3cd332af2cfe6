/*
 * Moves the picture's offset along one axis by elapsed time and puts the saved offsets back when
 * disabled.
 */
#include "ui/scroll.h"

#include <cmath>

#include "engine/engine.h"

namespace {
constexpr int kBehindEverything = -200;
}

void Scroll::OnCreate() {
    if (!firstBG) return;
    savedFirstX = firstBG->offsetX;
    savedFirstY = firstBG->offsetY;
}

void Scroll::OnStart() {
    if (firstBG) firstBG->drawOrder = kBehindEverything;
}

void Scroll::OnFrame() {
    if (!firstBG) return;
    double travelled = Engine::Get().Time() * firstBGSpeed;
    // Only the fraction is kept: 250 seconds at 0.01 give 2.5, so r is 0.5. Subtracting in double
    // keeps the fraction precise as time grows.
    auto r = static_cast<float>(travelled - std::floor(travelled));
    if (projectMode == ProjectMode::moveX) {
        firstBG->offsetX = r;
        firstBG->offsetY = savedFirstY;
    } else {
        firstBG->offsetX = savedFirstX;
        firstBG->offsetY = r;
    }
}

void Scroll::OnDisable() {
    if (!firstBG) return;
    firstBG->offsetX = savedFirstX;
    firstBG->offsetY = savedFirstY;
}
