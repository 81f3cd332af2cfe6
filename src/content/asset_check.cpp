/*
 * Compares the assets the game can ask for with the files on disk and reports the gaps both ways.
 * CheckAssets indexes each root by path without extension, then strikes every needed path from the
 * first index that has it. What remains in the first root's index is unused, so the leftovers are
 * read only after all lookups.
 */
#include "content/asset_check.h"

#include <algorithm>
#include <map>

#include "content/asset_catalogue.h"

namespace content {

namespace fs = std::filesystem;

namespace {
// Every file by its path under root without the extension, as the game asks for it.
using FilesByName = std::map<std::string, std::vector<std::string>>;

FilesByName FilesUnder(const fs::path& root, std::vector<std::string>& problems) {
    FilesByName files;
    std::error_code error;
    if (!fs::exists(root, error)) return files;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        fs::path relative = it->path().lexically_relative(root);
        // Only the last extension goes: a/b.png and a/b.ogg share the key a/b, and one request
        // strikes both.
        files[(relative.parent_path() / relative.stem()).generic_string()].push_back(
            relative.generic_string());
    }
    if (error) problems.push_back(root.string() + ": (folder): cannot be read: " + error.message());
    return files;
}
}  // namespace

void CheckAssets(const fs::path& contentDir, const ItemTemplates& items,
                 const std::vector<fs::path>& roots, std::vector<std::string>& problems) {
    if (roots.empty()) return;
    std::vector<NeededAsset> needed = NeededAssets(contentDir, items);
    std::vector<FilesByName> files;
    for (const fs::path& root : roots)
        files.push_back(FilesUnder(root, problems));
    for (const NeededAsset& asset : needed) {
        bool found = false;
        for (FilesByName& under : files) {
            auto file = under.find(asset.path);
            if (file == under.end()) continue;
            found = true;
            // Relies on NeededAssets giving each path once: a second request for the same path
            // would no longer find it here.
            under.erase(file);
            break;
        }
        if (!found) {
            problems.push_back((roots.front() / asset.path).string() +
                               ": (asset): missing, named by " + asset.usedBy);
        }
    }
    for (const auto& [path, names] : files.front()) {
        for (const std::string& name : names)
            problems.push_back((roots.front() / name).string() + ": (asset): not used by the game");
    }
}

std::vector<fs::path> AssetRootsOf(const fs::path& contentDir, const fs::path& gameContent,
                                   const fs::path& gameRoot) {
    std::error_code error;
    // A failed comparison, as with a missing folder, also gives false, so that folder gets its own
    // assets root.
    if (fs::equivalent(contentDir, gameContent, error)) return {gameRoot};
    return {contentDir / "assets", gameRoot};
}

}  // namespace content
