/*
 * Turns a folder of assets into a text index, reads such a text back, and lets its entries take
 * the place of the files. Writing needs the real files, since each one is measured. Standing in
 * needs only the entries: it creates empty files below Assets::Root() and installs a length reader
 * that answers from the index. The root must be set before that, because the paths are built from
 * it at once.
 */
#include "engine/assets/asset_index.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/assets/clip_length.h"

namespace fs = std::filesystem;

std::string WriteAssetIndex(const fs::path& root, std::vector<std::string>& problems) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    // A walk that fails midway still gives an index of the files found so far; the added problem
    // tells the caller that it is partial.
    if (error) problems.push_back(root.string() + ": " + error.message());
    // A directory walk promises no order, so sorting is what makes the same folder give the same
    // text.
    std::sort(files.begin(), files.end());
    std::string index;
    for (const fs::path& file : files) {
        std::string name = file.lexically_relative(root).generic_string();
        if (name.find_first_of("\t\r\n") != std::string::npos) {
            problems.push_back(name + ": a tab or a line break in the name");
            continue;
        }
        // Rounded to the nearest millisecond: 1.2346 s is written as 1235.
        auto milliseconds = static_cast<long long>(std::llround(ClipSeconds(file) * 1000));
        index += name + '\t' + std::to_string(milliseconds) + '\n';
    }
    return index;
}

std::vector<AssetIndexEntry> ReadAssetIndex(std::string_view text) {
    std::vector<AssetIndexEntry> entries;
    while (!text.empty()) {
        size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // A last line without a line break has end equal to the text's size, and removing one
        // character more than there are would be undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
        size_t tab = line.rfind('\t');
        if (tab == std::string_view::npos || tab == 0) continue;
        std::string_view number = line.substr(tab + 1);
        long long milliseconds = 0;
        auto [stop, fault] =
            std::from_chars(number.data(), number.data() + number.size(), milliseconds);
        // The number must fill the rest of the line, so "12x" and an empty number are both
        // skipped.
        if (fault != std::errc() || stop != number.data() + number.size() || milliseconds < 0)
            continue;
        entries.push_back({std::string(line.substr(0, tab)), milliseconds / 1000.0});
    }
    return entries;
}

void StandInForAssets(const std::vector<AssetIndexEntry>& entries) {
    // Keyed by the normal path's text: comparing paths part by part is slow in the page. Kept
    // from call to call, as a page may hand the index over in parts.
    static auto lengths = std::make_shared<std::map<std::string, double, std::less<>>>();
    std::error_code error;
    fs::path made;  // the index lists a folder's files together: each folder is made once
    for (const AssetIndexEntry& entry : entries) {
        // Normalised here and again in the reader below, so both spell a path the same way.
        fs::path file = (Assets::Root() / fs::path(entry.file)).lexically_normal();
        if (file.parent_path() != made) {
            made = file.parent_path();
            fs::create_directories(made, error);
        }
        // Opening for writing empties a file already there, so the root must not be a folder of
        // real assets.
        if (std::FILE* standIn = std::fopen(file.c_str(), "wb")) std::fclose(standIn);
        (*lengths)[file.native()] = entry.seconds;
    }
    Assets::SetLengthReader([](const fs::path& file) {
        auto found = lengths->find(file.lexically_normal().native());
        return found == lengths->end() ? 0.0 : found->second;
    });
}
