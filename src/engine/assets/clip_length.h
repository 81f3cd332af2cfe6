#pragma once

#include <filesystem>

// How long a sound file plays, in seconds: an Ogg Vorbis file as its decoder counts it, a
// WAV file from its header; 0 for a file of neither kind or one that cannot be read.
double ClipSeconds(const std::filesystem::path& file);

// An Ogg Vorbis file's length as its decoder counts it; 0 when it cannot be read. The
// browser build has no decoder of its own: its lengths come from its asset index.
double OggSeconds(const std::filesystem::path& file);
