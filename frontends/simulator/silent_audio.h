#pragma once

#include <string>

#include "engine/audio/audio.h"

namespace simulator {

// Nobody listens to a simulated life: plays nothing and keeps nothing.
class SilentAudio : public AudioBackend {
public:
    int OpenVoice() override { return ++voices_; }
    void SetClip(int, const AudioClip*) override {}
    void SetVolume(int, float) override {}
    void SetMute(int, bool) override {}
    void SetLoop(int, bool) override {}
    void SetChannel(int, const std::string&) override {}
    void Play(int) override {}
    void Stop(int) override {}
    void CloseVoice(int) override {}
    void SetListenerVolume(float) override {}

private:
    int voices_ = 0;
};

}  // namespace simulator
