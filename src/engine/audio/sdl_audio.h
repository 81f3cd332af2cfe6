#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

struct Mix_Chunk;

// Plays voices through SDL_mixer: each voice a mixer channel while it plays, its clip
// decoded whole (any format the mixer reads) and shared by the voices that play it.
class SdlAudioBackend : public AudioBackend {
public:
    // The opened device, or null with why when there is none (no sound card, no server).
    static std::unique_ptr<SdlAudioBackend> Open(std::string& why);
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

private:
    SdlAudioBackend() = default;
    struct Clip {
        Mix_Chunk* chunk = nullptr;  // null when the file could not be decoded
        int users = 0;
    };
    struct Voice {
        std::string clip;  // the file, a key of clips_; empty for none
        float volume = 1;
        bool mute = false;
        bool loop = false;
        int channel = -1;  // the mixer channel while this voice holds it
    };
    void ReleaseClip(Voice& voice);
    // The voice's channel if it still plays this voice; a channel whose sound ended may have
    // gone to another voice since.
    int ChannelOf(int id, Voice& voice);
    void ApplyVolume(int id, Voice& voice);

    std::map<int, Voice> voices_;
    std::map<std::string, Clip> clips_;
    std::vector<int> channelOwner_;  // the voice each mixer channel was last given to
    int lastVoice_ = 0;
};
