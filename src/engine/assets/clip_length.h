#pragma once

#include <filesystem>

// How long a sound file plays, in seconds: an Ogg Vorbis file as its decoder counts it, a
// WAV file from its header; 0 for a file of neither kind or one that cannot be read.
double ClipSeconds(const std::filesystem::path& file);
