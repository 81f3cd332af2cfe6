/*
 * Reads two kinds of sound file through one interface. Open tries Ogg Vorbis first and WAV after
 * it, and whichever of vorbisOpen_ and wav_ is set tells Read and Rewind which path to follow.
 * Open closes any earlier file first, so one object can serve several files in turn.
 */
#include "engine/audio/alsa/clip_stream.h"

#include <algorithm>
#include <optional>

#include "engine/assets/wav_header.h"

ClipStream::~ClipStream() {
    Close();
}

void ClipStream::Close() {
    if (vorbisOpen_) ov_clear(&vorbis_);
    vorbisOpen_ = false;
    if (wav_) std::fclose(wav_);
    wav_ = nullptr;
}

bool ClipStream::Open(const std::filesystem::path& file) {
    Close();
    if (ov_fopen(file.c_str(), &vorbis_) == 0) {
        vorbisOpen_ = true;
        const vorbis_info* info = ov_info(&vorbis_, -1);
        rate = info ? static_cast<int>(info->rate) : 0;
        channels = info ? info->channels : 0;
        if (rate > 0 && (channels == 1 || channels == 2)) return true;
        Close();
        return false;
    }
    return OpenWav(file);
}

// Only 16-bit PCM, mono or stereo, is played.
bool ClipStream::OpenWav(const std::filesystem::path& file) {
    wav_ = std::fopen(file.c_str(), "rb");
    std::optional<WavHeader> header = ReadWavHeader(wav_);
    if (!header || header->format != 1 || header->bits != 16 || header->rate <= 0 ||
        (header->channels != 1 && header->channels != 2)) {
        Close();
        return false;
    }
    rate = header->rate;
    channels = header->channels;
    wavData_ = header->dataOffset;
    wavBytes_ = header->dataBytes;
    wavRead_ = 0;
    return true;
}

int ClipStream::Read(int16_t* out, int frames) {
    const int frameBytes = 2 * channels;
    if (vorbisOpen_) {
        int done = 0;
        // ov_read may give fewer frames than asked for, so it is called until the request is
        // filled or it reports the end or an error. Frames read before an error are still
        // returned.
        while (done < frames) {
            int section = 0;
            // The 0, 2, 1 ask for little-endian, 16-bit, signed samples.
            long got = ov_read(&vorbis_, reinterpret_cast<char*>(out + done * channels),
                               (frames - done) * frameBytes, 0, 2, 1, &section);
            if (got <= 0) break;
            done += static_cast<int>(got / frameBytes);
        }
        return done;
    }
    if (!wav_) return 0;
    // Counts whole frames left in the sample data, so chunks after it are not played as sound: 10
    // bytes left in stereo make 2 frames of 4 bytes.
    uint32_t left = (wavBytes_ - wavRead_) / static_cast<uint32_t>(frameBytes);
    size_t wanted = std::min<size_t>(static_cast<size_t>(frames), left);
    size_t got = std::fread(out, static_cast<size_t>(frameBytes), wanted, wav_);
    wavRead_ += static_cast<uint32_t>(got) * static_cast<uint32_t>(frameBytes);
    return static_cast<int>(got);
}

bool ClipStream::Rewind() {
    if (vorbisOpen_) return ov_pcm_seek(&vorbis_, 0) == 0;
    if (!wav_) return false;
    // The count goes back with the file position, or Read would still take the data as used up.
    wavRead_ = 0;
    return std::fseek(wav_, wavData_, SEEK_SET) == 0;
}
