#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Whole files as text, through the C library: the streams would bring their locales into
// the web page's module for nothing.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);
