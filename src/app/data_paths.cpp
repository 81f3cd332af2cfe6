/*
 * Looks for the installed folders relative to the binary first, and falls back to the source tree
 * fixed at build time.
 */
#include "app/data_paths.h"

namespace fs = std::filesystem;

DataPaths FindDataPaths(const fs::path& exe) {
    std::error_code error;
    fs::path installed = exe.parent_path().parent_path() / "share" / "ashen";
    // For /usr/bin/ashen this tests /usr/share/ashen/content; the error argument makes a failed
    // test count as "not installed" instead of throwing.
    if (!exe.empty() && fs::is_directory(installed / "content", error))
        return {installed / "content", installed / "assets"};
    fs::path source = ASHEN_SOURCE_DIR;
    return {source / "content", source / "assets"};
}

DataPaths FindDataPaths() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return FindDataPaths(error ? fs::path() : exe);
}
