/*
 * Plays music and sounds by name through one manager node; the static PlaySound and PlayMusic do
 * nothing while there is no instance. LoadAsync queues a request, OnLateFrame polls the queue, and
 * a clip that is ready goes to the callback from GetSound or GetMusic, which adds a voice as a
 * child of the manager. Sounds of known length are destroyed once it has passed. Music is
 * cross-faded by Fader between last, the outgoing track, and current. Volumes and mute flags are
 * static, so they can be set without an instance.
 */
#include "sound/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/log.h"

Ref<SoundManager> SoundManager::_instance;
Ref<AudioSource> SoundManager::last;
Ref<AudioSource> SoundManager::current;
float SoundManager::musicVolume = 1;
float SoundManager::soundVolume = 1;
bool SoundManager::muteMusic = false;
bool SoundManager::muteSound = false;
bool SoundManager::fadingIn = false;

namespace {
constexpr float kSilent = 0.05f;
// A track this close to the music volume has arrived there.
constexpr float kArrived = 0.01f;

// t is clamped, so a long frame lands on b and does not overshoot.
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void SoundManager::PlaySound(const std::string& name) {
    if (_instance) _instance->PlaySoundInternal(name);
}

void SoundManager::PlayMusic(const std::string& name, bool loop) {
    if (_instance) _instance->PlayMusicInternal(name, loop);
}

void SoundManager::SoundVolume(float volume) {
    // Takes effect for sounds that start from now on; voices already playing keep the volume given
    // to them in AddVoice.
    soundVolume = volume;
}

void SoundManager::MusicVolume(float volume) {
    musicVolume = volume;
    // The current track jumps straight to the new volume, which ends a fade-in in progress; an
    // outgoing track goes on fading.
    if (current) current->SetVolume(volume);
    fadingIn = false;
}

void SoundManager::MuteSound(bool value) {
    muteSound = value;
}

void SoundManager::MuteMusic(bool value) {
    muteMusic = value;
    if (current) current->SetMute(value);
}

void SoundManager::OnCreate() {
    // The volumes are static and would otherwise carry over from an earlier manager; the mute
    // flags are left as they are. The newest manager takes over as the instance.
    musicVolume = 1;
    soundVolume = 1;
    _instance = this;
}

void SoundManager::OnLateFrame() {
    PollLoads();
    Fader();
}

std::string SoundManager::Description() const {
    return name + " (SoundManager)";
}

void SoundManager::PlaySoundInternal(const std::string& soundName) {
    if (soundName.empty()) {
        Log::Write(Description() + " :: Имя файла не указанно.");
        return;
    }
    GetSound(soundName);
}

void SoundManager::PlayMusicInternal(const std::string& musicName, bool loop) {
    if (musicName.empty()) {
        Log::Write(Description() + " :: Имя файла не указанно.");
        return;
    }
    GetMusic(musicName, loop);
}

void SoundManager::LoadAsync(const std::string& path, const std::string& clipName,
                             std::function<void(const AudioClip&)> found) {
    loads_.push_back({Assets::RequestClip(mainFolder + "/" + path), clipName, std::move(found)});
}

void SoundManager::PollLoads() {
    if (loads_.empty()) return;
    // In the order asked for; what a finished load starts waits for the next frame.
    std::vector<Load> polled;
    // The list is moved out first, since a callback may queue another load and loads_ must not
    // grow while it is walked. Unfinished loads are put back in the order they had.
    polled.swap(loads_);
    // A clip is ready once found and decoded: the frame never waits for the decoder.
    for (Load& load : polled) {
        const AudioClip* clip = load.request->Done() ? load.request->Clip() : nullptr;
        if (!load.request->Done() || (clip && !AudioBackend::Current().Prepare(*clip))) {
            loads_.push_back(std::move(load));
        } else if (clip) {
            load.found(*clip);
        } else {
            Log::Write(Description() + " :: Файл не найден: " + load.name);
        }
    }
}

AudioSource& SoundManager::AddVoice(const std::string& voiceName, const AudioClip& clip, bool loop,
                                    bool mute, float volume, const std::string& channel) {
    auto voice = std::make_unique<AudioSource>(voiceName);
    // Set up before joining the tree, so that Play starts with the right channel, volume and mute
    // state. AddChild takes over ownership and empties the local pointer, hence the use of the
    // returned reference.
    voice->SetChannel(channel);
    voice->SetLoop(loop);
    voice->SetMute(mute);
    voice->SetVolume(volume);
    voice->SetClip(&clip);
    auto& added = static_cast<AudioSource&>(AddChild(std::move(voice)));
    added.Play();
    return added;
}

void SoundManager::GetSound(const std::string& soundName) {
    Ref<SoundManager> self(this);
    LoadAsync(soundFolder + "/" + soundName, soundName, [self, soundName](const AudioClip& clip) {
        // Volume and mute are read when the clip arrives, not when the sound was asked for.
        AudioSource& voice = self->AddVoice("Sound: " + soundName, clip, false, muteSound,
                                            soundVolume, self->soundGroup);
        // A clip whose length cannot be told plays on until its screen ends.
        if (clip.length > 0) {
            Ref<AudioSource> played(voice);
            Engine::Get().After(clip.length, &voice, [played] { Destroy(played); });
        }
    });
}

void SoundManager::GetMusic(const std::string& musicName, bool loop) {
    Ref<SoundManager> self(this);
    LoadAsync(musicFolder + "/" + musicName, musicName,
              [self, musicName, loop](const AudioClip& clip) {
                  // Only one track fades out at a time: an older one still fading stops now.
                  if (last) Destroy(last);
                  // If B is still fading in while A fades out, the arrival of C destroys A, makes
                  // B the outgoing track from its present volume and starts C at 0. With no track
                  // before it, C starts at the full music volume and needs no fade.
                  last = current;
                  float volume = last ? 0.0f : musicVolume;
                  current = self->AddVoice("Music: " + musicName, clip, loop, muteMusic, volume,
                                           self->musicGroup);
                  fadingIn = bool(last);
              });
}

void SoundManager::Fader() {
    if (!last && !fadingIn) return;
    float step = fadeSpeed * static_cast<float>(Engine::Get().DeltaTime());
    if (current && fadingIn) {
        // On up to the full music volume, even once the old track has gone: a track that
        // came while another was still fading in would otherwise stay nearly silent.
        current->SetVolume(Lerp(current->Volume(), musicVolume, step));
        if (std::abs(current->Volume() - musicVolume) < kArrived) {
            current->SetVolume(musicVolume);
            fadingIn = false;
        }
    }
    // Without a current track there is nothing to raise, and a flag left set would keep the early
    // return above from being taken.
    if (!current) fadingIn = false;
    if (!last) return;
    // A step takes away a share of what is left: at 0.1 a volume of 0.5 falls to 0.45, then to
    // 0.405. Such small steps only approach zero, so the track is cut off below kSilent.
    last->SetVolume(Lerp(last->Volume(), 0, step));
    if (last->Volume() < kSilent) {
        last->SetVolume(0);
        Destroy(last);
        last = nullptr;
    }
}

void SoundManagerComponent::PlayMusic(const std::string& musicName) {
    SoundManager::PlayMusic(musicName, true);
}

void SoundManagerComponent::PlaySound(const std::string& soundName) {
    SoundManager::PlaySound(soundName);
}

void SoundManagerComponent::SoundVolume(float volume) {
    SoundManager::soundVolume = volume;
}

void SoundManagerComponent::MusicVolume(float volume) {
    SoundManager::MusicVolume(volume);
}

void SoundManagerComponent::ToggleMusicMuted(bool value) {
    // The argument is inverted: true turns the music on, false mutes it.
    SoundManager::MuteMusic(!value);
}

void SoundManagerComponent::ToggleSoundMuted(bool value) {
    SoundManager::muteSound = !value;
}
