#pragma once

#include "engine/audio/audio.h"

// Plays through the page's Web Audio player (page/audio.js) and, being a recording backend
// too, lets the automation's "sounds" command list what was played.
class BrowserAudio : public NullAudioBackend {
public:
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
};
