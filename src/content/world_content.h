#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ItemTemplates;
struct WorldTemplates;

namespace content {

// Reads enemies.json into templates, their loot resolved against items, adding every
// problem found. The templates are complete only when no problem was added.
void LoadEnemies(const std::filesystem::path& dir, const ItemTemplates& items,
                 WorldTemplates& world, std::vector<std::string>& problems);

// Reads locations.json into templates, their enemies resolved against the enemy templates
// already in world, adding every problem found.
void LoadLocations(const std::filesystem::path& dir, WorldTemplates& world,
                   std::vector<std::string>& problems);

}  // namespace content
