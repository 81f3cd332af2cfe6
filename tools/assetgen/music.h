#pragma once

#include <string>
#include <vector>

// The looping pieces: the two music tracks and the radio's broadcasts and static. Each is
// laid on a ring, so its end runs into its start without a seam.
namespace assetgen {

bool HasLoopRecipe(const std::string& name);
std::vector<float> MakeLoop(const std::string& name);

}  // namespace assetgen
