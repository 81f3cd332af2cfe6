/*
 * Plays voices on SDL_mixer channels and keeps decoded chunks by file path. OpenDevice brings up
 * the library, SDL's audio and the mixer in that order, and the destructor takes them down once
 * the decoder and the chunks are gone. Prepare moves finished chunks from the decoder's thread
 * into clips_, SetClip picks one for a voice, and Play finds it a free channel. A voice and
 * channelOwner_ each note who holds a channel, and ChannelOf checks both against the mixer, since
 * a sound can end without either being told.
 */
#include "engine/audio/sdl_audio.h"

#include <cmath>

#include "engine/assets/assets.h"
#include "engine/assets/clip_length.h"
#include "engine/audio/sdl_library.h"

namespace {
// The rate the game's own clips are made at, so they play without resampling.
constexpr int kRate = 22050;
constexpr int kFirstChannels = 16;

int MixerVolume(float volume) {
    // Clamps before scaling to the mixer's 0 to 128: 0.5 gives 64 and 1.7 gives 128. A NaN gives
    // 0, as fmax returns its other argument.
    return static_cast<int>(std::lround(std::fmin(std::fmax(volume, 0.0f), 1.0f) * MIX_MAX_VOLUME));
}

// SDL's audio goes, and SDL as a whole once nothing else of it is in use, so that it lets go
// of all it holds.
void QuitAudio(const SdlLibrary& sdl) {
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
    if (sdl.WasInit(SDL_INIT_EVERYTHING) == 0) sdl.Quit();
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& why) {
    std::unique_ptr<SdlAudioBackend> backend = OpenDevice(why);
    if (backend) backend->ServeClipLengths();
    return backend;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::OpenDevice(std::string& why) {
    const SdlLibrary* library = SdlLibrary::Load(why);
    if (!library) return nullptr;
    const SdlLibrary& sdl = *library;
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = sdl.GetError();
        QuitAudio(sdl);
        return nullptr;
    }
    sdl.MixInit(MIX_INIT_OGG);
    // Stereo, 16-bit in the machine's byte order; a buffer of 1024 frames is about 46 ms at this
    // rate.
    if (sdl.OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // Copied before the teardown below, which may change SDL's error text.
        why = sdl.GetError();
        sdl.MixQuit();
        QuitAudio(sdl);
        return nullptr;
    }
    // Made only once the device is open, as its destructor closes the device. The constructor is
    // private, so make_unique cannot reach it.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(sdl));
    // Sized by the count the mixer gives back, not the one asked for. Owner 0 means nobody, as
    // voice ids start at 1.
    backend->channelOwner_.assign(static_cast<size_t>(sdl.AllocateChannels(kFirstChannels)), 0);
    backend->decoder_ = std::make_unique<SdlChunkDecoder>(sdl);
    return backend;
}

void SdlAudioBackend::ServeClipLengths() {
    Assets::SetLengthReader(
        [this](const std::filesystem::path& file) { return DecodedSeconds(file); });
}

SdlAudioBackend::~SdlAudioBackend() {
    // The reader holds this object's pointer, so it goes before anything it uses.
    Assets::SetLengthReader(nullptr);
    // Joins the worker and frees the chunks nobody took, both of which need the mixer still open.
    decoder_.reset();
    sdl_.HaltChannel(-1);
    for (auto& [file, chunk] : clips_)
        sdl_.FreeChunk(chunk);
    sdl_.CloseAudio();
    sdl_.MixQuit();
    QuitAudio(sdl_);
}

int SdlAudioBackend::OpenVoice() {
    voices_[++lastVoice_] = Voice{};
    return lastVoice_;
}

void SdlAudioBackend::SetClip(int id, const AudioClip* clip) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    Voice& voice = found->second;
    // Runs while the voice still has its old chunk, so the old sound does not play on under the
    // new clip.
    Stop(id);
    voice.chunk = nullptr;
    if (!clip) return;
    voice.chunk = Cached(clip->file.string());
}

Mix_Chunk* SdlAudioBackend::Cached(const std::string& file) {
    // A failed decode stays in the map as null, so a bad file is tried once and not at each use.
    auto [cached, fresh] = clips_.try_emplace(file, nullptr);
    if (fresh) cached->second = decoder_->DecodeNow(file);
    return cached->second;
}

bool SdlAudioBackend::Prepare(const AudioClip& clip) {
    std::string file = clip.file.string();
    // SetClip may have decoded the file while it was still queued; the worker's own chunk then
    // stays with the decoder, which frees it at the end.
    if (clips_.count(file)) return true;
    Mix_Chunk* chunk = nullptr;
    if (!decoder_->Take(file, chunk)) return false;
    clips_.emplace(file, chunk);
    return true;
}

double SdlAudioBackend::DecodedSeconds(const std::filesystem::path& file) {
    double seconds = ClipSeconds(file);
    if (seconds > 0) return seconds;
    Mix_Chunk* chunk = Cached(file.string());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk || !sdl_.QuerySpec(&rate, &format, &channels)) return 0;
    // alen counts bytes in the device's format. At 22050 Hz, stereo and 16 bits, a second is 88200
    // bytes, so a chunk of 176400 lasts 2 seconds.
    double bytesPerSecond = static_cast<double>(rate) * channels * SDL_AUDIO_BITSIZE(format) / 8;
    return bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
}

int SdlAudioBackend::ChannelOf(int id, Voice& voice) {
    if (voice.channel < 0) return -1;
    // If voice 3 ended on channel 5 and voice 7 then took it, the owner is 7, so voice 3 lets go
    // of the channel and cannot halt or change the other's sound.
    if (channelOwner_[static_cast<size_t>(voice.channel)] != id || !sdl_.Playing(voice.channel))
        voice.channel = -1;
    return voice.channel;
}

void SdlAudioBackend::ApplyVolume(int id, Voice& voice) {
    int channel = ChannelOf(id, voice);
    if (channel >= 0) sdl_.Volume(channel, voice.mute ? 0 : MixerVolume(voice.volume));
}

void SdlAudioBackend::SetVolume(int id, float volume) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    found->second.volume = volume;
    ApplyVolume(id, found->second);
}

void SdlAudioBackend::SetMute(int id, bool mute) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    found->second.mute = mute;
    ApplyVolume(id, found->second);
}

// Takes effect at the next Play, as a playing chunk's loop count is fixed by the mixer.
void SdlAudioBackend::SetLoop(int id, bool loop) {
    auto found = voices_.find(id);
    if (found != voices_.end()) found->second.loop = loop;
}

// The mixer has one output; the channel names stay with the game's volumes and mutes.
void SdlAudioBackend::SetChannel(int, const std::string&) {}

void SdlAudioBackend::Play(int id) {
    auto found = voices_.find(id);
    if (found == voices_.end() || !found->second.chunk) return;
    Voice& voice = found->second;
    // Playing again starts over: the voice's own channel is halted first, so it does not sound
    // twice.
    if (int channel = ChannelOf(id, voice); channel >= 0) sdl_.HaltChannel(channel);
    // The mixer counts repeats after the first play, with -1 for no end.
    int loops = voice.loop ? -1 : 0;
    // Set the volume before the sound starts, so not one sample plays too loud.
    int channel = -1;
    // The first pass looks among the present channels. If all 16 are busy, they are doubled to 32
    // and the second pass finds channel 16; if the mixer gives no more, the sound is dropped.
    for (int tries = 0; tries < 2 && channel < 0; ++tries) {
        for (size_t free = 0; free < channelOwner_.size(); ++free) {
            if (!sdl_.Playing(static_cast<int>(free))) {
                channel = static_cast<int>(free);
                break;
            }
        }
        if (channel < 0) {
            int more = static_cast<int>(channelOwner_.size()) * 2;
            channelOwner_.resize(static_cast<size_t>(sdl_.AllocateChannels(more)), 0);
        }
    }
    if (channel < 0) return;
    sdl_.Volume(channel, voice.mute ? 0 : MixerVolume(voice.volume));
    if (sdl_.PlayChannelTimed(channel, voice.chunk, loops, -1) < 0) return;
    // Noted only once the sound has started. The new owner also ends the claim of whichever voice
    // had the channel before.
    channelOwner_[static_cast<size_t>(channel)] = id;
    voice.channel = channel;
}

void SdlAudioBackend::Stop(int id) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    if (int channel = ChannelOf(id, found->second); channel >= 0) {
        sdl_.HaltChannel(channel);
        found->second.channel = -1;
    }
}

void SdlAudioBackend::CloseVoice(int id) {
    auto found = voices_.find(id);
    if (found == voices_.end()) return;
    // Stop looks the voice up by id, so it must come before the erase. The chunk stays in clips_
    // for other voices.
    Stop(id);
    voices_.erase(found);
}

void SdlAudioBackend::SetListenerVolume(float volume) {
    // The master volume scales on top of each channel's own, so the voices' volumes need no
    // update.
    sdl_.MasterVolume(MixerVolume(volume));
}
