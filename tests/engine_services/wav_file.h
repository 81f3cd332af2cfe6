/*
 * Writes a minimal WAV header and then the samples byte by byte, which gives a sound file with
 * exactly known contents.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

// A mono 16-bit PCM WAV file holding `samples` at `rate`.
inline void WriteWav(const std::filesystem::path& file, uint32_t rate,
                     const std::vector<int16_t>& samples) {
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    // Puts out the lowest `count` bytes, lowest first, as WAV requires on any host: 0x0102 with
    // count 2 becomes 02 01.
    auto word = [&](uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out << "RIFF";
    // The size of all that follows this field: 36 header bytes plus the samples.
    word(36 + bytes, 4);
    out << "WAVEfmt ";
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // one channel
    word(rate, 4);
    word(rate * 2, 4);  // byte rate
    word(2, 2);
    word(16, 2);
    out << "data";
    word(bytes, 4);
    for (int16_t sample : samples)
        word(static_cast<uint16_t>(sample), 2);
}
