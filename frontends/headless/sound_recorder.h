#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/audio/audio.h"
#include "frontends/headless/json.h"

namespace headless {

// Follows the recording audio backend's calls and keeps what was started since it was last
// asked: one entry per play, with the clip and the voice's settings at that moment.
class SoundRecorder {
public:
    static constexpr size_t kKept = 1000;  // the newest plays; older ones are dropped

    // Null when the process plays through another backend; then nothing is recorded.
    explicit SoundRecorder(NullAudioBackend* backend) : backend_(backend) {}

    bool Recording() const { return backend_ != nullptr; }
    // Reads the backend's new calls; run after every command.
    void Collect();
    // {"sounds": […], "music": […], "dropped": n}, and starts afresh.
    Json Take();

private:
    struct Voice {
        std::string clip;
        float volume = 1;
        bool mute = false;
        bool loop = false;
        std::string channel;
    };
    NullAudioBackend* backend_;
    std::map<int, Voice> voices_;
    std::deque<Json> played_;
    size_t dropped_ = 0;
};

}  // namespace headless
