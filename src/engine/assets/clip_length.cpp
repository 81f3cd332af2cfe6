/*
 * Measures a sound file by its first four bytes: "OggS" goes to OggSeconds, anything else is tried
 * as WAV. The WAV path walks the chunk headers and divides the data size by the byte rate, without
 * reading samples. Failures along the way give 0, so a caller cannot tell an unreadable file from
 * an empty one.
 */
#include "engine/assets/clip_length.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const std::filesystem::path& file) {
    return File(std::fopen(file.c_str(), "rb"), std::fclose);
}

template <size_t N>
bool Read(const File& in, std::array<unsigned char, N>& bytes) {
    // The null test lets a file that failed to open count as a short read.
    return in && std::fread(bytes.data(), 1, N, in.get()) == N;
}

// Starts at the last, most significant byte: 22 56 00 00 in hex gives 0x5622, or 22050.
uint32_t LittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

double WavSeconds(const std::filesystem::path& file) {
    File in = Open(file);
    std::array<unsigned char, 12> riff{};
    if (!Read(in, riff)) return 0;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return 0;
    uint32_t byteRate = 0;
    // Chunks follow one another; the format chunk gives the byte rate, the data chunk the size.
    for (int chunks = 0; chunks < 64; ++chunks) {
        std::array<unsigned char, 8> header{};
        if (!Read(in, header)) return 0;
        uint32_t size = LittleEndian(header.data() + 4, 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> format{};
            if (size < format.size()) return 0;
            if (!Read(in, format)) return 0;
            byteRate = LittleEndian(format.data() + 8, 4);
            // Chunks are padded to an even size. A format chunk of 18 bytes has 16 read, so 2 are
            // skipped here.
            if (std::fseek(in.get(), static_cast<long>(size - format.size() + (size & 1)),
                           SEEK_CUR) != 0)
                return 0;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // 88200 bytes at 44100 a second give 2 s; a data chunk ahead of the format chunk
            // leaves the rate 0.
            return byteRate ? static_cast<double>(size) / byteRate : 0;
        } else {
            if (std::fseek(in.get(), static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) return 0;
        }
    }
    return 0;
}

}  // namespace

double ClipSeconds(const std::filesystem::path& file) {
    std::array<unsigned char, 4> magic{};
    // The temporary handle closes with this statement; the reader chosen below opens the file
    // afresh from its start.
    if (!Read(Open(file), magic)) return 0;
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return OggSeconds(file);
    return WavSeconds(file);
}
