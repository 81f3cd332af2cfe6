#include "engine/audio/alsa/clip_stream.h"

#include <algorithm>
#include <cstring>

namespace {
uint32_t LittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}
}  // namespace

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

// Chunks follow one another: the format chunk says what the samples are, the data chunk holds
// them. Only 16-bit PCM, mono or stereo, is played.
bool ClipStream::OpenWav(const std::filesystem::path& file) {
    wav_ = std::fopen(file.c_str(), "rb");
    if (!wav_) return false;
    unsigned char riff[12];
    if (std::fread(riff, 1, 12, wav_) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        Close();
        return false;
    }
    bool pcm16 = false;
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char header[8];
        if (std::fread(header, 1, 8, wav_) != 8) break;
        uint32_t size = LittleEndian(header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0 && size >= 16) {
            unsigned char format[16];
            if (std::fread(format, 1, 16, wav_) != 16) break;
            channels = static_cast<int>(LittleEndian(format + 2, 2));
            rate = static_cast<int>(LittleEndian(format + 4, 4));
            pcm16 = LittleEndian(format, 2) == 1 && LittleEndian(format + 14, 2) == 16 &&
                    (channels == 1 || channels == 2) && rate > 0;
            std::fseek(wav_, static_cast<long>(size - 16 + (size & 1)), SEEK_CUR);
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!pcm16) break;
            wavData_ = std::ftell(wav_);
            wavBytes_ = size;
            wavRead_ = 0;
            return true;
        } else {
            std::fseek(wav_, static_cast<long>(size + (size & 1)), SEEK_CUR);
        }
    }
    Close();
    return false;
}

int ClipStream::Read(int16_t* out, int frames) {
    const int frameBytes = 2 * channels;
    if (vorbisOpen_) {
        int done = 0;
        while (done < frames) {
            int section = 0;
            long got = ov_read(&vorbis_, reinterpret_cast<char*>(out + done * channels),
                               (frames - done) * frameBytes, 0, 2, 1, &section);
            if (got <= 0) break;
            done += static_cast<int>(got / frameBytes);
        }
        return done;
    }
    if (!wav_) return 0;
    uint32_t left = (wavBytes_ - wavRead_) / static_cast<uint32_t>(frameBytes);
    size_t wanted = std::min<size_t>(static_cast<size_t>(frames), left);
    size_t got = std::fread(out, static_cast<size_t>(frameBytes), wanted, wav_);
    wavRead_ += static_cast<uint32_t>(got) * static_cast<uint32_t>(frameBytes);
    return static_cast<int>(got);
}

bool ClipStream::Rewind() {
    if (vorbisOpen_) return ov_pcm_seek(&vorbis_, 0) == 0;
    if (!wav_) return false;
    wavRead_ = 0;
    return std::fseek(wav_, wavData_, SEEK_SET) == 0;
}
