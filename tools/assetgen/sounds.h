#pragma once

#include <string>
#include <vector>

// The short sounds, each made from a recipe of its own; a name without one gets a soft
// click pitched from the name, so new content still sounds.
namespace assetgen {

bool HasSoundRecipe(const std::string& name);
std::vector<float> MakeSound(const std::string& name);

}  // namespace assetgen
