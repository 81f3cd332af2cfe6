#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

// What a WAV file's format chunk says, and where its samples lie.
struct WavHeader {
    int format = 0;  // 1 for plain PCM
    int channels = 0;
    int rate = 0;
    int bits = 0;
    uint32_t byteRate = 0;  // 0 when no format chunk came before the samples
    long dataOffset = 0;
    uint32_t dataBytes = 0;
};

// Reads from the file's start up to its data chunk, leaving `in` at the first sample; none
// for a file that is not WAV or ends before its samples.
std::optional<WavHeader> ReadWavHeader(std::FILE* in);
