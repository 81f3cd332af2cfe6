#include "engine/assets/clip_length.h"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/assets/wav_header.h"

namespace {

double WavSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::optional<WavHeader> header = ReadWavHeader(in);
    if (!header || !header->byteRate) return 0;
    return static_cast<double>(header->dataBytes) / header->byteRate;
}

}  // namespace

double ClipSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 4> magic{};
    if (!in.read(magic.data(), magic.size())) return 0;
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return OggSeconds(file);
    return WavSeconds(file);
}
