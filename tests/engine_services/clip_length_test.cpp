/*
 * Writes small sound files byte by byte into a temporary folder and checks the length ClipSeconds
 * reads from them. The WAV cases vary the data size and chunk layout, the damaged or missing files
 * must give 0, and two of the game's own Ogg clips are compared with known lengths.
 */
#include "engine/assets/clip_length.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine_services/temp_dir.h"

namespace {

// Lowest byte first, as RIFF files need: 8000 is 0x1F40, so four bytes come out as 40 1F 00 00.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit WAV file; an extra chunk before the data shows chunks are walked.
std::string Wav(uint32_t sampleRate, uint32_t dataBytes, bool extraChunk) {
    std::string body = "WAVEfmt ";
    PutLittleEndian(body, 16, 4);
    PutLittleEndian(body, 1, 2);  // PCM
    PutLittleEndian(body, 1, 2);  // one channel
    PutLittleEndian(body, sampleRate, 4);
    // One channel of two-byte samples, so 8000 Hz means 16000 bytes a second and 8000 data bytes
    // last 0.5 s.
    PutLittleEndian(body, sampleRate * 2, 4);  // byte rate
    PutLittleEndian(body, 2, 2);
    PutLittleEndian(body, 16, 2);
    if (extraChunk) {
        body += "LIST";
        PutLittleEndian(body, 3, 4);
        // RIFF chunks start at even offsets, and the pad byte is not counted in the size of 3. A
        // reader that skipped only three bytes would miss the data chunk.
        body += std::string(4, 'x');  // three bytes and the pad byte
    }
    body += "data";
    PutLittleEndian(body, dataBytes, 4);
    body += std::string(dataBytes, '\0');
    std::string file = "RIFF";
    PutLittleEndian(file, static_cast<uint32_t>(body.size()), 4);
    return file + body;
}

TEST(ClipLengthTest, ReadsTheLengthOfAWavOrOggFileAndZeroForAnythingElse) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;
    };
    // Cutting at 30 bytes ends the file inside the byte rate field, which takes up bytes 28 to 31.
    const Case cases[] = {
        {"half_second.wav", Wav(8000, 8000, false), 0.5},
        {"with_list.wav", Wav(8000, 16000, true), 1.0},
        {"bad.ogg", "OggS\0\0\0\0 not a vorbis stream", 0},
        {"cut.wav", Wav(8000, 8000, false).substr(0, 30), 0},
        {"empty.wav", "", 0},
    };
    for (const Case& c : cases) {
        std::ofstream(dir.path() / c.name, std::ios::binary) << c.bytes;
        EXPECT_DOUBLE_EQ(ClipSeconds(dir.path() / c.name), c.seconds) << c.name;
    }
    EXPECT_EQ(ClipSeconds(dir.path() / "missing.wav"), 0);
    // The game's own clips, made by the generator, as their decoder counts them.
    const std::filesystem::path sounds =
        std::filesystem::path(ASHEN_SOURCE_DIR) / "assets/GameSounds";
    EXPECT_NEAR(ClipSeconds(sounds / "Sounds/Радиация.ogg"), 1.6, 1e-3);
    EXPECT_NEAR(ClipSeconds(sounds / "Music/Фоновая.ogg"), 72, 1e-3);
}

}  // namespace
