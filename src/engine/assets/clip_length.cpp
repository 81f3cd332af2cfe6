#include "engine/assets/clip_length.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/assets/wav_header.h"

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const std::filesystem::path& file) {
    return File(std::fopen(file.c_str(), "rb"), std::fclose);
}

template <size_t N>
bool Read(const File& in, std::array<unsigned char, N>& bytes) {
    return in && std::fread(bytes.data(), 1, N, in.get()) == N;
}

double WavSeconds(const std::filesystem::path& file) {
    std::optional<WavHeader> header = ReadWavHeader(Open(file).get());
    if (!header || !header->byteRate) return 0;
    return static_cast<double>(header->dataBytes) / header->byteRate;
}

}  // namespace

double ClipSeconds(const std::filesystem::path& file) {
    std::array<unsigned char, 4> magic{};
    if (!Read(Open(file), magic)) return 0;
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return OggSeconds(file);
    return WavSeconds(file);
}
