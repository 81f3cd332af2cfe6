#include "engine/assets/wav_header.h"

#include <array>
#include <cstring>

namespace {
uint32_t LittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

bool Read(std::istream& in, unsigned char* into, std::streamsize count) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(into), count));
}
}  // namespace

// Chunks follow one another; the format chunk says what the samples are, the data chunk holds
// them.
std::optional<WavHeader> ReadWavHeader(std::istream& in) {
    std::array<unsigned char, 12> riff{};
    if (!Read(in, riff.data(), riff.size())) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavHeader header;
    for (int chunks = 0; chunks < 64; ++chunks) {
        std::array<unsigned char, 8> chunk{};
        if (!Read(in, chunk.data(), chunk.size())) return std::nullopt;
        uint32_t size = LittleEndian(chunk.data() + 4, 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !Read(in, format.data(), format.size()))
                return std::nullopt;
            header.format = static_cast<int>(LittleEndian(format.data(), 2));
            header.channels = static_cast<int>(LittleEndian(format.data() + 2, 2));
            header.rate = static_cast<int>(LittleEndian(format.data() + 4, 4));
            header.byteRate = LittleEndian(format.data() + 8, 4);
            header.bits = static_cast<int>(LittleEndian(format.data() + 14, 2));
            in.seekg(size - format.size() + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            header.dataOffset = in.tellg();
            header.dataBytes = size;
            return header;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}
