#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>

// A sound file read piece by piece as 16-bit interleaved frames at its own rate: Ogg Vorbis
// through its decoder, or 16-bit PCM WAV. Held by one thread at a time.
class ClipStream {
public:
    ClipStream() = default;
    ~ClipStream();
    ClipStream(const ClipStream&) = delete;
    ClipStream& operator=(const ClipStream&) = delete;

    // False for a file that cannot be read or is of neither kind.
    bool Open(const std::filesystem::path& file);
    // Up to `frames` frames into out (room for frames × channels); 0 at the end or on an error.
    int Read(int16_t* out, int frames);
    bool Rewind();

    int rate = 0;
    int channels = 0;

private:
    bool OpenWav(const std::filesystem::path& file);
    void Close();

    bool vorbisOpen_ = false;
    OggVorbis_File vorbis_{};
    FILE* wav_ = nullptr;
    long wavData_ = 0;       // where the samples begin
    uint32_t wavBytes_ = 0;  // how many bytes of them
    uint32_t wavRead_ = 0;
};
