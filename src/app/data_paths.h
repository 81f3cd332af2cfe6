#pragma once

#include <filesystem>

// Where the game's content and assets are: beside the binary when it is installed
// (bin/../share/ashen/, or games/../share/games/ashen/ as the package puts it), otherwise in
// the source tree it was built from.
struct DataPaths {
    std::filesystem::path content;
    std::filesystem::path assets;
};

DataPaths FindDataPaths();
// The same for a binary at exe, for tests.
DataPaths FindDataPaths(const std::filesystem::path& exe);
