/*
 * Holds the one current backend of the process, and implements the silent one that serves until
 * another is set. Its methods build an AudioEvent and pass it to Record, which keeps the list
 * bounded, and TakeEvents empties that list. Voice numbers count up from 1, which leaves 0 for the
 * listener event that concerns no voice.
 */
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

// Destroys the previous backend, so a reference from Current() must not be kept across this call.
// The new one must not be null, as Current() dereferences it unchecked.
void AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
    CurrentBackend() = std::move(backend);
}

int NullAudioBackend::OpenVoice() {
    Record(Event("open", ++lastVoice_));
    return lastVoice_;
}

void NullAudioBackend::SetClip(int voice, const AudioClip* clip) {
    AudioEvent event = Event("clip", voice);
    event.clip = clip ? clip->path : "";
    Record(event);
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    AudioEvent event = Event("volume", voice);
    event.value = volume;
    Record(event);
}

void NullAudioBackend::SetMute(int voice, bool mute) {
    AudioEvent event = Event("mute", voice);
    event.flag = mute;
    Record(event);
}

void NullAudioBackend::SetLoop(int voice, bool loop) {
    AudioEvent event = Event("loop", voice);
    event.flag = loop;
    Record(event);
}

void NullAudioBackend::SetChannel(int voice, const std::string& channel) {
    AudioEvent event = Event("channel", voice);
    event.channel = channel;
    Record(event);
}

void NullAudioBackend::Play(int voice) {
    Record(Event("play", voice));
}

void NullAudioBackend::Stop(int voice) {
    Record(Event("stop", voice));
}

void NullAudioBackend::CloseVoice(int voice) {
    Record(Event("close", voice));
}

void NullAudioBackend::SetListenerVolume(float volume) {
    listenerVolume = volume;
    AudioEvent event = Event("listener", 0);
    event.value = volume;
    Record(event);
}

void NullAudioBackend::Record(AudioEvent event) {
    if (events.size() >= kMaxEvents) {
        // At 65536 events the first 32768 go and the new one makes 32769. Dropping half at once
        // keeps the costly shift of the remaining events rare.
        size_t half = events.size() / 2;
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(half));
        dropped += half;
    }
    events.push_back(std::move(event));
}

std::vector<AudioEvent> NullAudioBackend::TakeEvents() {
    std::vector<AudioEvent> taken;
    // dropped is left alone, so it counts over the backend's whole life.
    taken.swap(events);
    return taken;
}
