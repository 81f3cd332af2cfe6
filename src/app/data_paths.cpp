#include "app/data_paths.h"

#include <array>

namespace fs = std::filesystem;

namespace {

// The two layouts make install and the package put the game in: PREFIX/bin beside
// PREFIX/share/ashen, and Debian's /usr/games beside /usr/share/games/ashen.
constexpr std::array kInstalledData{"share/ashen", "share/games/ashen"};

}  // namespace

DataPaths FindDataPaths(const fs::path& exe) {
    std::error_code error;
    for (const char* data : kInstalledData) {
        fs::path installed = exe.parent_path().parent_path() / data;
        if (!exe.empty() && fs::is_directory(installed / "content", error))
            return {installed / "content", installed / "assets"};
    }
    fs::path source = ASHEN_SOURCE_DIR;
    return {source / "content", source / "assets"};
}

DataPaths FindDataPaths() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return FindDataPaths(error ? fs::path() : exe);
}
