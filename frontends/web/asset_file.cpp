/*
 * Rewrites an asset path relative to the root, without touching disk.
 */
#include "frontends/web/asset_file.h"

#include "engine/assets/assets.h"

std::string AssetFile(const std::filesystem::path& file) {
    if (file.empty()) return "";
    return file.lexically_relative(Assets::Root()).generic_string();
}
