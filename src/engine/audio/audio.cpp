#include "engine/audio/audio.h"

namespace {

std::unique_ptr<AudioBackend>& CurrentBackend() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}

AudioEvent Event(const char* what, int voice) {
    AudioEvent event;
    event.what = what;
    event.voice = voice;
    return event;
}

}  // namespace

AudioBackend& AudioBackend::Current() {
    return *CurrentBackend();
}

void AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
    CurrentBackend() = std::move(backend);
}

int NullAudioBackend::OpenVoice() {
    events.push_back(Event("open", ++lastVoice_));
    return lastVoice_;
}

void NullAudioBackend::SetClip(int voice, const AudioClip* clip) {
    AudioEvent event = Event("clip", voice);
    event.clip = clip ? clip->path : "";
    events.push_back(event);
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    AudioEvent event = Event("volume", voice);
    event.value = volume;
    events.push_back(event);
}

void NullAudioBackend::SetMute(int voice, bool mute) {
    AudioEvent event = Event("mute", voice);
    event.flag = mute;
    events.push_back(event);
}

void NullAudioBackend::SetLoop(int voice, bool loop) {
    AudioEvent event = Event("loop", voice);
    event.flag = loop;
    events.push_back(event);
}

void NullAudioBackend::SetChannel(int voice, const std::string& channel) {
    AudioEvent event = Event("channel", voice);
    event.channel = channel;
    events.push_back(event);
}

void NullAudioBackend::Play(int voice) {
    events.push_back(Event("play", voice));
}

void NullAudioBackend::Stop(int voice) {
    events.push_back(Event("stop", voice));
}

void NullAudioBackend::CloseVoice(int voice) {
    events.push_back(Event("close", voice));
}

void NullAudioBackend::SetListenerVolume(float volume) {
    listenerVolume = volume;
    AudioEvent event = Event("listener", 0);
    event.value = volume;
    events.push_back(event);
}

std::vector<AudioEvent> NullAudioBackend::TakeEvents() {
    std::vector<AudioEvent> taken;
    taken.swap(events);
    return taken;
}
