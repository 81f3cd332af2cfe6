#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/sdl_chunk_decoder.h"

struct Mix_Chunk;
struct SdlLibrary;

// Plays voices through SDL_mixer: each voice a mixer channel while it plays. A clip is
// decoded whole (any format the mixer reads) on a thread of its own the first time it is
// loaded, while the load waits for it frame by frame, and kept for the run, so a track decodes
// once however often it plays: all of the game's own clips come to about 25 MB decoded. While
// open (see ServeClipLengths) it tells the asset loader the length of any clip it can decode, so a
// voice ends on time in every format, not only those with a readable header.
class SdlAudioBackend : public AudioBackend {
public:
    // The opened device, or null with why when there is none (no sound card, no server).
    static std::unique_ptr<SdlAudioBackend> Open(std::string& why);
    // The same without telling the asset loader, so it may run on another thread; the
    // engine's thread calls ServeClipLengths once it takes the device.
    static std::unique_ptr<SdlAudioBackend> OpenDevice(std::string& why);
    void ServeClipLengths();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    int OpenVoice() override;
    void SetClip(int voice, const AudioClip* clip) override;
    void SetVolume(int voice, float volume) override;
    void SetMute(int voice, bool mute) override;
    void SetLoop(int voice, bool loop) override;
    void SetChannel(int voice, const std::string& channel) override;
    void Play(int voice) override;
    void Stop(int voice) override;
    void CloseVoice(int voice) override;
    void SetListenerVolume(float volume) override;
    bool Prepare(const AudioClip& clip) override;

private:
    explicit SdlAudioBackend(const SdlLibrary& sdl) : sdl_(sdl) {}
    struct Voice {
        Mix_Chunk* chunk = nullptr;  // null for no clip, or one that cannot be decoded
        float volume = 1;
        bool mute = false;
        bool loop = false;
        int channel = -1;  // the mixer channel while this voice holds it
    };
    // The voice's channel if it still plays this voice; a channel whose sound ended may have
    // gone to another voice since.
    int ChannelOf(int id, Voice& voice);
    void ApplyVolume(int id, Voice& voice);
    // Decoded here on first use if it was not prepared; null if it cannot be.
    Mix_Chunk* Cached(const std::string& file);
    double DecodedSeconds(const std::filesystem::path& file);

    const SdlLibrary& sdl_;
    std::map<int, Voice> voices_;
    std::map<std::string, Mix_Chunk*> clips_;  // by file; null for a file that cannot be decoded
    std::vector<int> channelOwner_;            // the voice each mixer channel was last given to
    int lastVoice_ = 0;
    std::unique_ptr<SdlChunkDecoder> decoder_;  // while the mixer is open
};
