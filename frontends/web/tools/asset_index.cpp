// Writes the web build's asset index (engine/assets/asset_index.h) of an asset folder,
// measuring every sound as the desktop build does.
// Usage: ashen_asset_index ASSETS_DIR INDEX_FILE
#include <fstream>
#include <iostream>

#include "engine/assets/asset_index.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ashen_asset_index ASSETS_DIR INDEX_FILE\n";
        return 2;
    }
    std::vector<std::string> problems;
    std::string index = WriteAssetIndex(argv[1], problems);
    for (const std::string& problem : problems)
        std::cerr << "ashen_asset_index: " << problem << '\n';
    if (!problems.empty()) return 1;
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << index;
    if (out.flush()) return 0;
    std::cerr << "ashen_asset_index: cannot write " << argv[2] << '\n';
    return 1;
}
