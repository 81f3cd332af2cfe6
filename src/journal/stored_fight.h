#pragma once

#include <string>
#include <string_view>
#include <vector>

class Enemy;

// Reads a stored fight over enemy: its fields and loot, every number brought within what the
// content allows an enemy (health within maxHealth). problems names, for the player, all
// that was not as the game writes it. False, with enemy untouched, when the text is no JSON
// object at all and so no fight.
bool ReadStoredFight(Enemy& enemy, std::string_view text, std::vector<std::string>& problems);
