#pragma once

#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/node.h"

// One voice as a scene node: it opens a backend voice when created and closes it when
// destroyed, and passes every change on to the backend.
class AudioSource : public Node {
    ASHEN_NODE(AudioSource, "audio")
public:
    AudioSource() = default;
    explicit AudioSource(std::string nodeName) : Node(std::move(nodeName)) {}
    AudioSource(const AudioSource& other);

    void OnCreate() override;
    void OnDestroy() override;

    void SetClip(const AudioClip* clip);
    void SetVolume(float volume);
    void SetMute(bool mute);
    void SetLoop(bool loop);
    void SetChannel(const std::string& channel);
    void Play();
    void Stop();

    const std::optional<AudioClip>& Clip() const { return clip_; }
    float Volume() const { return volume_; }
    bool Mute() const { return mute_; }
    bool Loop() const { return loop_; }
    const std::string& Channel() const { return channel_; }
    bool IsPlaying() const { return playing_; }

    // The global listener volume, 0..1.
    static void SetListenerVolume(float volume);
    static float ListenerVolume();

private:
    void Push();
    int voice_ = 0;
    std::optional<AudioClip> clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    bool playing_ = false;
    std::string channel_;
};
