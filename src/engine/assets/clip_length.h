#pragma once

#include <filesystem>

// How long a sound file plays, in seconds, read from its header; 0 when the file is not a
// WAV file this can read.
double ClipSeconds(const std::filesystem::path& file);
