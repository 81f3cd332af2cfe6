#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The asset files a build ships, each with the length of a sound, for a build that cannot
// read the files themselves (the web page fetches them only when it shows or plays them).
// One line per file: its path below the asset root ("GameSounds/Sounds/Монетки.ogg"), a tab,
// and its length in whole milliseconds (0 for a picture).
struct AssetIndexEntry {
    std::string file;
    double seconds = 0;
};

// Every file below `root`, in name order, measured as the desktop measures it (ClipSeconds).
// A path that cannot stand on one line of the index goes into `problems` and is left out.
std::string WriteAssetIndex(const std::filesystem::path& root, std::vector<std::string>& problems);

// The entries of an index; a line that is not one is skipped.
std::vector<AssetIndexEntry> ReadAssetIndex(std::string_view text);

// Makes the asset root stand for the index: an empty stand-in file for every entry, so
// assets are found as on a desktop, and the entries' lengths as the clips' lengths. Each call
// adds its entries to those of the calls before.
void StandInForAssets(const std::vector<AssetIndexEntry>& entries);
