/*
 * Tells a sound file's length, choosing the format by the first four bytes and not by the
 * extension. An Ogg stream goes to OggSeconds and anything else is tried as a WAV, whose chunks
 * are walked without reading the samples. Failure comes out as a length of 0.
 */
#include "engine/assets/clip_length.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {

// Starts at the last, most significant byte: 44 AC 00 00 gives 0xAC44, or 44100. A count above 4
// would overflow the result.
uint32_t LittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

double WavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return 0;
    // Stays 0 until a format chunk is read, which guards the division below.
    uint32_t byteRate = 0;
    // Chunks follow one another; the format chunk gives the byte rate, the data chunk the size.
    for (int chunks = 0; chunks < 64; ++chunks) {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return 0;
        uint32_t size = LittleEndian(header.data() + 4, 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size()) return 0;
            if (!in.read(reinterpret_cast<char*>(format.data()), format.size())) return 0;
            byteRate = LittleEndian(format.data() + 8, 4);
            // Skips what is left of the chunk and the pad byte after an odd size: 17 - 16 + 1
            // moves 2 bytes on.
            in.seekg(size - format.size() + (size & 1), std::ios::cur);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // 88200 data bytes at 44100 bytes a second last 2 seconds.
            return byteRate ? static_cast<double>(size) / byteRate : 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

}  // namespace

double ClipSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> magic{};
    if (!in.read(magic.data(), magic.size())) return 0;
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return OggSeconds(file);
    return WavSeconds(file);
}
