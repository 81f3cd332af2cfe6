/*
 * Holds asset finding off for its lifetime, then restores the earlier setting.
 */
#include "frontends/simulator/no_assets.h"

#include "engine/assets/assets.h"

namespace simulator {

NoAssets::NoAssets() : before_(Assets::FindNone(true)) {}

NoAssets::~NoAssets() {
    Assets::FindNone(before_);
}

}  // namespace simulator
