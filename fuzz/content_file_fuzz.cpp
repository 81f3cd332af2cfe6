// A content folder with one file replaced: the first byte picks the file, the rest is its
// text. Loading says what is wrong or plays; it never crashes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/content.h"

namespace {
namespace fs = std::filesystem;

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

std::vector<fs::path>& Files() {
    static std::vector<fs::path> files;
    return files;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char name[] = "/tmp/ashen-fuzz-content-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    Folder() = name;
    for (const auto& entry : fs::directory_iterator(ASHEN_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        fs::copy_file(entry.path(), Folder() / entry.path().filename());
        Files().push_back(entry.path().filename());
    }
    std::sort(Files().begin(), Files().end());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const fs::path& file = Files()[data[0] % Files().size()];
    {
        std::ofstream out(Folder() / file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    std::vector<std::string> problems;
    bool loaded = content::Load(Folder(), problems);
    if (!loaded && problems.empty()) std::abort();  // a refusal always says why
    fs::copy_file(fs::path(ASHEN_CONTENT_DIR) / file, Folder() / file,
                  fs::copy_options::overwrite_existing);
    return 0;
}
