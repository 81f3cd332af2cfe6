#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ItemTemplates;

namespace content {

// Adds a problem for every asset the game can ask for that has no file under any of roots
// (looked in in order, as the game does), named by where it belongs: under the first root.
// Every file under the first root that nothing asks for is a problem too; the later roots
// are only fallbacks (the game's own assets behind a mod's).
void CheckAssets(const std::filesystem::path& contentDir, const ItemTemplates& items,
                 const std::vector<std::filesystem::path>& roots,
                 std::vector<std::string>& problems);

// Where a content folder's assets are looked for: its own assets/ folder, then the game's
// root; the game's own content folder has only the game's root.
std::vector<std::filesystem::path> AssetRootsOf(const std::filesystem::path& contentDir,
                                                const std::filesystem::path& gameContent,
                                                const std::filesystem::path& gameRoot);

}  // namespace content
