#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

// Stands in for a backend that opens on a thread of its own, so the first frame never waits
// for the sound device (probing for one can take a tenth of a second or more). Until it is
// open, voices keep what they are told (clip, volume, mute, loop, channel, whether they
// play) and a clip is not ready to play; on the first call once the opening is done, the
// voices move to the device as they stand, or, when none opened, the game stays silent and
// `failed` is told why, once. Every call is made on the engine's thread.
class LateAudioBackend : public AudioBackend {
public:
    using Open = std::function<std::unique_ptr<AudioBackend>(std::string& why)>;
    // `taken` runs on the engine's thread when the device is taken into use.
    LateAudioBackend(Open open, std::function<void(AudioBackend& device)> taken,
                     std::function<void(const std::string& why)> failed);
    ~LateAudioBackend() override;  // waits for the opening, so nothing runs on after it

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

    // True once the opening is over, whichever way it went.
    bool Settled();

private:
    struct Voice {
        bool open = false;
        int device = 0;  // the device's voice once moved there
        std::optional<AudioClip> clip;
        float volume = 1;
        bool mute = false;
        bool loop = false;
        std::string channel;
        bool playing = false;
    };
    // The voice while it is open, or null.
    Voice* Find(int voice);
    // The device's voice for one of ours once the device is open, else 0 (the call is kept).
    int OnDevice(int voice);

    std::future<std::unique_ptr<AudioBackend>> opening_;
    std::string why_;  // written by the opening, read once it is done
    std::function<void(AudioBackend&)> taken_;
    std::function<void(const std::string&)> failed_;
    std::unique_ptr<AudioBackend> device_;
    bool settled_ = false;
    float listenerVolume_ = 1;
    std::vector<Voice> voices_;  // by our id - 1
};
