/*
 * Reads a file's bytes unchanged into a string, or gives nullopt when opening or reading fails.
 */
#include "engine/platform/file_text.h"

#include <cstdio>
#include <memory>

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[16384];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0)
        text.append(chunk, got);
    // fread returns 0 both at the end and on an error.
    if (std::ferror(in.get())) return std::nullopt;
    return text;
}
