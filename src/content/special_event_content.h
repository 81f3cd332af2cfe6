#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ItemTemplates;
struct SpecialEventTemplates;
struct WorldTemplates;

namespace content {

// Reads special_events.json into templates, the items and enemies its choices name resolved
// against the catalogue and the enemy templates, adding every problem found. The templates
// are complete only when no problem was added.
void LoadSpecialEvents(const std::filesystem::path& dir, const ItemTemplates& items,
                       const WorldTemplates& world, SpecialEventTemplates& events,
                       std::vector<std::string>& problems);

}  // namespace content
