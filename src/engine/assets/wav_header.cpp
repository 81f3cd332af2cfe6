/*
 * Parses a WAV file's chunks from an open stream into a WavHeader and stops where the samples
 * begin. The caller keeps ownership of the stream, which is left partly read when parsing fails.
 * Values are passed on as found, so whether the format, channels and bits can be played is for the
 * caller to check.
 */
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

template <size_t N>
bool Read(std::FILE* in, std::array<unsigned char, N>& bytes) {
    return std::fread(bytes.data(), 1, N, in) == N;
}
}  // namespace

// Chunks follow one another; the format chunk says what the samples are, the data chunk holds
// them.
std::optional<WavHeader> ReadWavHeader(std::FILE* in) {
    std::array<unsigned char, 12> riff{};
    if (!in || !Read(in, riff)) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavHeader header;
    // The bound ends the walk on a file with a long run of other chunks.
    for (int chunks = 0; chunks < 64; ++chunks) {
        std::array<unsigned char, 8> chunk{};
        if (!Read(in, chunk)) return std::nullopt;
        uint32_t size = LittleEndian(chunk.data() + 4, 4);
        // A chunk of odd size is followed by a padding byte that its size does not count.
        long skip = static_cast<long>(size + (size & 1));
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size() || !Read(in, format)) return std::nullopt;
            header.format = static_cast<int>(LittleEndian(format.data(), 2));
            header.channels = static_cast<int>(LittleEndian(format.data() + 2, 2));
            header.rate = static_cast<int>(LittleEndian(format.data() + 4, 4));
            header.byteRate = LittleEndian(format.data() + 8, 4);
            header.bits = static_cast<int>(LittleEndian(format.data() + 14, 2));
            // The 16 bytes just read are already behind the stream: a chunk of 18 leaves 2 to
            // skip, one of 16 none.
            skip -= static_cast<long>(format.size());
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // The chunk's own header has been read, so this is the first sample: 12 + 8 + 16 + 8 =
            // 44 in a file with just a 16-byte format chunk before its data.
            header.dataOffset = std::ftell(in);
            header.dataBytes = size;
            return header;
        }
        if (std::fseek(in, skip, SEEK_CUR) != 0) return std::nullopt;
    }
    return std::nullopt;
}
