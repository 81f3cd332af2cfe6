#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hero/hero.h"

// Overwrites the stored fields of hero from the text stored under "Hero" (members the text
// lacks keep their values) and keeps every value within what the game allows; problems
// names each member that was refused or moved. The design's own raise of a low maxWeight
// is the caller's and no problem.
void ReadStoredHero(Hero::Data& hero, std::string_view text, std::vector<std::string>& problems);
