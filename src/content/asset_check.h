#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ItemTemplates;

namespace content {

// Adds a problem for every asset the game can ask for that has no file under root, and for
// every file under root that nothing asks for, each named by its path.
void CheckAssets(const std::filesystem::path& contentDir, const ItemTemplates& items,
                 const std::filesystem::path& root, std::vector<std::string>& problems);

}  // namespace content
