#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"

// What the platform plays: one voice per playing source.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int OpenVoice() = 0;
    virtual void SetClip(int voice, const AudioClip* clip) = 0;  // null clears
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetMute(int voice, bool mute) = 0;
    virtual void SetLoop(int voice, bool loop) = 0;
    virtual void SetChannel(int voice, const std::string& channel) = 0;
    virtual void Play(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual void CloseVoice(int voice) = 0;
    virtual void SetListenerVolume(float volume) = 0;
    // True once clip can start without the frame waiting for its decoder. A backend that
    // decodes ahead starts on the first ask; a load asks once a frame until it may play.
    virtual bool Prepare(const AudioClip&) { return true; }

    static AudioBackend& Current();  // a NullAudioBackend until one is set
    static void SetCurrent(std::unique_ptr<AudioBackend> backend);
};

// One call made on the backend. what is the call ("open", "clip", "volume", "mute", "loop",
// "channel", "play", "stop", "close", "listener"); the other members hold its argument.
struct AudioEvent {
    std::string what;
    int voice = 0;
    std::string clip;  // the clip's path; empty when cleared
    float value = 0;
    bool flag = false;
    std::string channel;
    bool operator==(const AudioEvent&) const = default;
};

// Plays nothing and records every call, so tests and automation can see what was played.
// Calls nobody takes are not kept forever: past kMaxEvents the oldest half goes.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr size_t kMaxEvents = 1 << 16;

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

    std::vector<AudioEvent> TakeEvents();  // the events so far, leaving none

    std::vector<AudioEvent> events;
    size_t dropped = 0;  // events let go unread
    float listenerVolume = 1;

private:
    void Record(AudioEvent event);
    int lastVoice_ = 0;
};
