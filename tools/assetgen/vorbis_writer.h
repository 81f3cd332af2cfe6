#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// Encodes mono samples (-1..1) at kRate as Ogg Vorbis. The stream's serial number is given,
// not drawn, so the same samples give the same bytes. False if the file cannot be written.
bool WriteOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples,
                    float quality, int serial);

}  // namespace assetgen
