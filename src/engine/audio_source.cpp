/*
 * Keeps a sound's settings in a scene node and mirrors them to a backend voice that exists between
 * OnCreate and OnDestroy. Outside that span voice_ is 0 and the setters only store, until Push
 * sends the stored state to a newly opened voice. Volume, mute, loop and channel reach the backend
 * only when they change, while SetClip and Play are passed on even when repeated.
 */
#include "engine/audio_source.h"

#include <cmath>

namespace {
float listenerVolume = 1;

// fmax first: a NaN volume becomes silence rather than poisoning the mix.
float ClampVolume(float volume) {
    return std::fmin(std::fmax(volume, 0.0f), 1.0f);
}
}  // namespace

// voice_ and playing_ keep their defaults, so a copy opens its own voice and starts silent. A
// shared voice would be closed twice.
AudioSource::AudioSource(const AudioSource& other)
    : Node(other),
      clip_(other.clip_),
      volume_(other.volume_),
      mute_(other.mute_),
      loop_(other.loop_),
      channel_(other.channel_) {}

void AudioSource::OnCreate() {
    voice_ = AudioBackend::Current().OpenVoice();
    Push();
}

void AudioSource::OnDestroy() {
    if (voice_ == 0) return;
    if (playing_) AudioBackend::Current().Stop(voice_);
    AudioBackend::Current().CloseVoice(voice_);
    voice_ = 0;
}

// A voice opened late takes the settings made before it existed, a pending Play included.
void AudioSource::Push() {
    AudioBackend& backend = AudioBackend::Current();
    if (clip_) backend.SetClip(voice_, &*clip_);
    backend.SetVolume(voice_, volume_);
    // Mute, loop and channel are sent only when they differ from the defaults a new voice is taken
    // to have.
    if (mute_) backend.SetMute(voice_, true);
    if (loop_) backend.SetLoop(voice_, true);
    if (!channel_.empty()) backend.SetChannel(voice_, channel_);
    // Last, because a backend may read clip and loop only when play starts.
    if (playing_) backend.Play(voice_);
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip) {
        // The node keeps its own copy and passes a pointer to that, so the caller's clip may go
        // away.
        clip_ = *clip;
    } else {
        clip_.reset();
    }
    if (voice_) AudioBackend::Current().SetClip(voice_, clip_ ? &*clip_ : nullptr);
}

void AudioSource::SetVolume(float volume) {
    volume = ClampVolume(volume);
    if (volume == volume_) return;
    volume_ = volume;
    if (voice_) AudioBackend::Current().SetVolume(voice_, volume_);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (voice_) AudioBackend::Current().SetMute(voice_, mute_);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (voice_) AudioBackend::Current().SetLoop(voice_, loop_);
}

void AudioSource::SetChannel(const std::string& channel) {
    if (channel == channel_) return;
    channel_ = channel;
    if (voice_) AudioBackend::Current().SetChannel(voice_, channel_);
}

void AudioSource::Play() {
    // Says that playing was asked for, not that sound is still heard; a clip running out does not
    // clear it here.
    playing_ = true;
    if (voice_) AudioBackend::Current().Play(voice_);
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    if (voice_) AudioBackend::Current().Stop(voice_);
}

void AudioSource::SetListenerVolume(float volume) {
    listenerVolume = ClampVolume(volume);
    AudioBackend::Current().SetListenerVolume(listenerVolume);
}

float AudioSource::ListenerVolume() {
    return listenerVolume;
}
