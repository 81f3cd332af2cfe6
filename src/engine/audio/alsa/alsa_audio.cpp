/*
 * Mixes voices into 16-bit stereo and writes them to an ALSA device from a thread that runs as
 * long as the backend. The game's calls only change the voice map under mutex_; the output thread
 * takes the same lock to mix a period, then writes it unlocked. A voice draws on a shared decoded
 * clip or on its own stream, refilled piece by piece during mixing. The cache of decoded clips is
 * outside the lock, so SetClip and Prepare must not run at the same time as each other.
 */
#include "engine/audio/alsa/alsa_audio.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "engine/audio/alsa/alsa_library.h"

namespace {
constexpr int kPeriod = 512;                // frames mixed at a time, about 23 ms
constexpr unsigned kLatencyMicros = 70000;  // what the device holds ahead
constexpr int kPieceFrames = 4096;          // read from a streamed file at a time

// fmax passes over a NaN, so such a volume comes out as 0 and does not spoil the mix.
float Clamped(float volume) {
    return std::fmin(std::fmax(volume, 0.0f), 1.0f);
}
}  // namespace

std::unique_ptr<AlsaAudioBackend> AlsaAudioBackend::Open(std::string& why) {
    const AlsaLibrary* library = AlsaLibrary::Load(why);
    if (!library) return nullptr;
    const AlsaLibrary& alsa = *library;
    snd_pcm_t* pcm = nullptr;
    if (int error = alsa.Open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0); error < 0) {
        why = alsa.ErrorText(error);
        return nullptr;
    }
    // Two interleaved channels at kRate; the 1 lets ALSA resample for hardware that runs at
    // another rate.
    if (int error = alsa.SetParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 2, kRate,
                                   1, kLatencyMicros);
        error < 0) {
        why = alsa.ErrorText(error);
        alsa.Close(pcm);
        return nullptr;
    }
    return std::unique_ptr<AlsaAudioBackend>(new AlsaAudioBackend(alsa, pcm));
}

AlsaAudioBackend::AlsaAudioBackend(const AlsaLibrary& alsa, snd_pcm_t* pcm)
    : alsa_(alsa), pcm_(pcm), output_([this] { Output(); }) {}

AlsaAudioBackend::~AlsaAudioBackend() {
    // The thread must have ended before the device is closed, as it may be in the middle of a
    // write. The join waits for at most the period in progress.
    stopping_ = true;
    output_.join();
    alsa_.Close(pcm_);
}

void AlsaAudioBackend::Output() {
    std::array<float, kPeriod * 2> mix{};
    std::array<int16_t, kPeriod * 2> out{};
    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    int64_t written = 0;
    while (!stopping_) {
        mix.fill(0);
        float listener = 1;
        {
            // Held for the mixing alone. The write below can block until the device has room, and
            // the game's calls must not wait for that.
            std::lock_guard lock(mutex_);
            for (auto& [id, voice] : voices_) {
                // An ended voice stays in the map with its clip, ready for another Play.
                if (voice.playing && !MixVoice(voice, mix.data(), kPeriod)) voice.playing = false;
            }
            listener = Clamped(listenerVolume_);
        }
        // Voices are summed as floats and limited only here: two samples of 30000 add up to 60000
        // and go out as 32767. Casting a value outside the range of int16_t would be undefined.
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<int16_t>(std::clamp(mix[i] * listener, -32768.0f, 32767.0f));
        snd_pcm_sframes_t done = alsa_.WriteInterleaved(pcm_, out.data(), kPeriod);
        // Recover restarts the device after an underrun, and the loop goes on with the next
        // period. If that fails too, the thread ends and the backend stays silent.
        if (done < 0 && alsa_.Recover(pcm_, static_cast<int>(done), 1) < 0) break;  // gone
        written += kPeriod;
        // A device that takes sound faster than it plays it (a file, a null sink) is held to
        // the clock, so the mix never runs ahead of the game nor spins a core.
        auto due = start + std::chrono::microseconds(written * 1000000 / kRate - kLatencyMicros);
        if (Steady::now() < due) std::this_thread::sleep_until(due);
    }
}

bool AlsaAudioBackend::MixVoice(Voice& voice, float* mix, int frames) {
    const float gain = voice.mute ? 0 : Clamped(voice.volume);
    // Frames of the clip per frame of output: 2 for a clip at 44100, which skips every other
    // frame, and 0.5 at 11025, which plays each one twice. Nothing is interpolated.
    const double step = static_cast<double>(voice.rate) / kRate;
    // A mono clip gives 0, so its one sample goes to both sides.
    const int right = voice.channels - 1;
    for (int i = 0; i < frames; ++i) {
        auto at = static_cast<size_t>(voice.position);
        // A loop, since the position may still lie past a short piece. A stream just started has
        // no frames and so gets its first piece here.
        while (at >= voice.frames) {
            if (!NextPiece(voice)) return false;
            at = static_cast<size_t>(voice.position);
        }
        const int16_t* frame = voice.data + at * static_cast<size_t>(voice.channels);
        mix[2 * i] += frame[0] * gain;
        mix[2 * i + 1] += frame[right] * gain;
        voice.position += step;
    }
    return true;
}

bool AlsaAudioBackend::NextPiece(Voice& voice) {
    // Carries the overshoot into what follows: position 4097 after 4096 frames becomes 1, which
    // keeps the speed even across the seam.
    voice.position -= static_cast<double>(voice.frames);
    // A decoded clip loops just by the step back above. Without the test for frames, an empty
    // looping clip would keep MixVoice's inner loop going for good.
    if (!voice.stream) return voice.loop && voice.frames > 0;
    int got = voice.stream->Read(voice.piece.data(), kPieceFrames);
    // A read of 0 is the end of the stream. It is rewound once, so a stream that gives nothing
    // even from its start ends the voice.
    if (got == 0 && voice.loop && voice.stream->Rewind())
        got = voice.stream->Read(voice.piece.data(), kPieceFrames);
    voice.frames = static_cast<size_t>(got);
    return got > 0;
}

int AlsaAudioBackend::OpenVoice() {
    std::lock_guard lock(mutex_);
    voices_[++lastVoice_] = Voice{};
    return lastVoice_;
}

// Decodes on the calling thread unless Prepare has already put the file in clips_. A null result
// is kept as well, so an unreadable file is not tried again.
std::shared_ptr<const DecodedClip> AlsaAudioBackend::Cached(const AudioClip& clip) {
    auto [cached, fresh] = clips_.try_emplace(clip.file.string(), nullptr);
    if (fresh) cached->second = ClipDecoder::DecodeNow(clip.file);
    return cached->second;
}

void AlsaAudioBackend::SetClip(int id, const AudioClip* clip) {
    // Opened or decoded before the lock is taken, so slow file work does not hold up the output.
    // With no clip, or one that fails, data stays null and Play does nothing.
    Voice fresh;
    if (clip && clip->length > kStreamedAbove) {
        auto stream = std::make_unique<ClipStream>();
        if (stream->Open(clip->file)) {
            fresh.rate = stream->rate;
            fresh.channels = stream->channels;
            fresh.piece.resize(static_cast<size_t>(kPieceFrames * stream->channels));
            fresh.data = fresh.piece.data();
            fresh.stream = std::move(stream);
        }
    } else if (clip) {
        fresh.decoded = Cached(*clip);
        if (fresh.decoded) {
            fresh.rate = fresh.decoded->rate;
            fresh.channels = fresh.decoded->channels;
            fresh.data = fresh.decoded->samples.data();
            fresh.frames = fresh.decoded->samples.size() / static_cast<size_t>(fresh.channels);
        }
    }
    std::lock_guard lock(mutex_);
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    Voice& voice = found->second;
    // Volume, mute and loop belong to the voice and outlive a change of clip; position and playing
    // start anew.
    fresh.volume = voice.volume;
    fresh.mute = voice.mute;
    fresh.loop = voice.loop;
    std::swap(voice, fresh);  // a new clip stops the old one; it goes once the lock is let go
}

// False means the decoder has not finished, and the caller should ask again later. True means
// SetClip will not have to decode, even if the file turned out unreadable. A streamed clip needs
// no preparation.
bool AlsaAudioBackend::Prepare(const AudioClip& clip) {
    if (clip.length > kStreamedAbove) return true;
    std::string file = clip.file.string();
    if (clips_.count(file)) return true;
    std::shared_ptr<const DecodedClip> decoded;
    if (!decoder_.Take(file, decoded)) return false;
    clips_.emplace(file, std::move(decoded));
    return true;
}

void AlsaAudioBackend::SetVolume(int id, float volume) {
    std::lock_guard lock(mutex_);
    if (auto found = voices_.find(id); found != voices_.end()) found->second.volume = volume;
}

void AlsaAudioBackend::SetMute(int id, bool mute) {
    std::lock_guard lock(mutex_);
    if (auto found = voices_.find(id); found != voices_.end()) found->second.mute = mute;
}

// Read only when the data runs out, so a change during play takes effect at the next end.
void AlsaAudioBackend::SetLoop(int id, bool loop) {
    std::lock_guard lock(mutex_);
    if (auto found = voices_.find(id); found != voices_.end()) found->second.loop = loop;
}

// One output; the channel names stay with the game's volumes and mutes.
void AlsaAudioBackend::SetChannel(int, const std::string&) {}

// Starts from the beginning even if the voice is already playing.
void AlsaAudioBackend::Play(int id) {
    std::lock_guard lock(mutex_);
    auto found = voices_.find(id);
    if (found == voices_.end() || !found->second.data) return;
    Voice& voice = found->second;
    if (voice.stream) {
        if (!voice.stream->Rewind()) return;
        voice.frames = 0;  // the first piece is read by the output
    }
    voice.position = 0;
    voice.playing = true;
}

// No pause: the next Play goes back to the first frame.
void AlsaAudioBackend::Stop(int id) {
    std::lock_guard lock(mutex_);
    if (auto found = voices_.find(id); found != voices_.end()) found->second.playing = false;
}

void AlsaAudioBackend::CloseVoice(int id) {
    // Declared before the lock so that it is destroyed after it: freeing the clip and closing the
    // stream then do not keep the output waiting.
    Voice closed;
    std::lock_guard lock(mutex_);
    if (auto found = voices_.find(id); found != voices_.end()) {
        std::swap(closed, found->second);
        voices_.erase(found);
    }
}

void AlsaAudioBackend::SetListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listenerVolume_ = volume;
}
