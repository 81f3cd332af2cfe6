#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio_source.h"
#include "engine/node.h"

// Plays sounds and music by name, one manager per screen; the newest manager serves the
// static calls. Voices are its children, so they end with its screen.
class SoundManager : public Node {
    ASHEN_NODE(SoundManager, "sound-manager")
public:
    std::string mainFolder = "GameSounds";
    std::string soundFolder = "Sounds";
    std::string musicFolder = "Music";
    float fadeSpeed = 3;
    std::string musicGroup = "Music";
    std::string soundGroup = "Sounds";

    static Ref<SoundManager> _instance;
    static Ref<AudioSource> last;     // the track fading out
    static Ref<AudioSource> current;  // the track playing now
    static float musicVolume;
    static float soundVolume;
    static bool muteMusic;
    static bool muteSound;
    static bool fadingIn;  // `current` is still on its way up to musicVolume

    using Node::Node;

    static void PlaySound(const std::string& name);
    static void PlayMusic(const std::string& name, bool loop);
    static void SoundVolume(float volume);
    static void MusicVolume(float volume);
    static void MuteSound(bool value);
    static void MuteMusic(bool value);

    void OnCreate() override;
    // Its loads, then the fader: the fade sees every track that came this frame.
    void OnLateFrame() override;

private:
    void PlaySoundInternal(const std::string& name);
    void PlayMusicInternal(const std::string& name, bool loop);
    void GetSound(const std::string& name);
    void GetMusic(const std::string& name, bool loop);
    struct Load {
        std::shared_ptr<ClipRequest> request;
        std::string name;
        std::function<void(const AudioClip&)> found;
    };
    // Asks for the clip at mainFolder/path; each frame's late step hands it on once found.
    void LoadAsync(const std::string& path, const std::string& name,
                   std::function<void(const AudioClip&)> found);
    void PollLoads();
    void Fader();
    std::string Description() const;
    AudioSource& AddVoice(const std::string& voiceName, const AudioClip& clip, bool loop, bool mute,
                          float volume, const std::string& channel);

    std::vector<Load> loads_;
};

// Forwards interface controls to the sound service.
class SoundManagerComponent : public Node {
    ASHEN_NODE(SoundManagerComponent, "sound-control")
public:
    using Node::Node;
    void PlayMusic(const std::string& name);
    void PlaySound(const std::string& name);
    void SoundVolume(float volume);
    void MusicVolume(float volume);
    void ToggleMusicMuted(bool value);  // a switch that is on means music on
    void ToggleSoundMuted(bool value);
};
