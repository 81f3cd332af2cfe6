/*
 * Weighs the list of needed assets against the files on disk through one map keyed by path without
 * extension. Each needed asset strikes its entry from the map, so whatever is left at the end is
 * unused.
 */
#include "content/asset_check.h"

#include <algorithm>
#include <map>

#include "content/asset_catalogue.h"

namespace content {

namespace fs = std::filesystem;

void CheckAssets(const fs::path& contentDir, const ItemTemplates& items, const fs::path& root,
                 std::vector<std::string>& problems) {
    std::vector<NeededAsset> needed = NeededAssets(contentDir, items);
    // Every file by its path under root without the extension, as the game asks for it.
    std::map<std::string, std::vector<std::string>> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        fs::path relative = it->path().lexically_relative(root);
        // One key can hold several files: "a/b.png" and "a/b.ogg" both land under "a/b", and one
        // needed asset accounts for both.
        files[(relative.parent_path() / relative.stem()).generic_string()].push_back(
            relative.generic_string());
    }
    if (error) problems.push_back(root.string() + ": (folder): cannot be read: " + error.message());
    for (const NeededAsset& asset : needed) {
        auto found = files.find(asset.path);
        if (found == files.end()) {
            problems.push_back((root / asset.path).string() + ": (asset): missing, named by " +
                               asset.usedBy);
        } else {
            // Relies on NeededAssets giving each path once: a second asset with the same path
            // would find the entry gone and be reported missing.
            files.erase(found);
        }
    }
    for (const auto& [path, names] : files) {
        for (const std::string& name : names)
            problems.push_back((root / name).string() + ": (asset): not used by the game");
    }
}

}  // namespace content
