/*
 * Opens the real backend through std::async and passes voice calls on to it. A call on a voice
 * asks OnDevice first, which polls Settled; when that gives zero, the call is noted in the kept
 * Voice instead. Settled replays the kept voices on the device once, and from then on they serve
 * to turn our ids into the device's. CloseVoice resets a slot without removing it, so the ids of
 * other voices stay put.
 */
#include "engine/audio/late_audio_backend.h"

#include <chrono>

LateAudioBackend::LateAudioBackend(Open open, std::function<void(AudioBackend&)> taken,
                                   std::function<void(const std::string&)> failed)
    : taken_(std::move(taken)), failed_(std::move(failed)) {
    // Started in the body, not the initialiser list: opening_ is declared before why_, which the
    // new thread writes to and which must exist by then.
    opening_ =
        std::async(std::launch::async, [this, open = std::move(open)] { return open(why_); });
}

LateAudioBackend::~LateAudioBackend() {
    // get() in Settled leaves the future invalid, and waiting on an invalid one is undefined.
    if (opening_.valid()) opening_.wait();
}

bool LateAudioBackend::Settled() {
    if (settled_) return true;
    // A wait of zero seconds only polls, so the frame is not held up.
    if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    // Set before the callbacks run, so that one calling back into this object does not reach the
    // emptied future again.
    settled_ = true;
    device_ = opening_.get();
    if (!device_) {
        if (failed_) failed_(why_);
        voices_.clear();
        return true;
    }
    if (taken_) taken_(*device_);
    device_->SetListenerVolume(listenerVolume_);
    for (Voice& voice : voices_) {
        if (!voice.open) continue;
        voice.device = device_->OpenVoice();
        // The settings go before Play: SdlAudioBackend, for one, reads the loop flag only when a
        // sound starts, and its SetClip stops the voice.
        device_->SetChannel(voice.device, voice.channel);
        device_->SetVolume(voice.device, voice.volume);
        device_->SetMute(voice.device, voice.mute);
        device_->SetLoop(voice.device, voice.loop);
        device_->SetClip(voice.device, voice.clip ? &*voice.clip : nullptr);
        if (voice.playing) device_->Play(voice.device);
    }
    return true;
}

LateAudioBackend::Voice* LateAudioBackend::Find(int voice) {
    // Ids start at 1, so id 3 is voices_[2], and 0 is free to mean no voice.
    if (voice < 1 || voice > static_cast<int>(voices_.size())) return nullptr;
    Voice& found = voices_[static_cast<size_t>(voice - 1)];
    return found.open ? &found : nullptr;
}

int LateAudioBackend::OnDevice(int voice) {
    if (!Settled() || !device_) return 0;
    Voice* found = Find(voice);
    return found ? found->device : 0;
}

int LateAudioBackend::OpenVoice() {
    voices_.push_back(Voice{});
    voices_.back().open = true;
    if (Settled() && device_) voices_.back().device = device_->OpenVoice();
    return static_cast<int>(voices_.size());
}

void LateAudioBackend::SetClip(int voice, const AudioClip* clip) {
    if (int on = OnDevice(voice)) return device_->SetClip(on, clip);
    if (Voice* kept = Find(voice)) {
        kept->clip = clip ? std::optional<AudioClip>(*clip) : std::nullopt;
        kept->playing = false;  // a new clip stops the old one
    }
}

void LateAudioBackend::SetVolume(int voice, float volume) {
    if (int on = OnDevice(voice)) return device_->SetVolume(on, volume);
    if (Voice* kept = Find(voice)) kept->volume = volume;
}

void LateAudioBackend::SetMute(int voice, bool mute) {
    if (int on = OnDevice(voice)) return device_->SetMute(on, mute);
    if (Voice* kept = Find(voice)) kept->mute = mute;
}

void LateAudioBackend::SetLoop(int voice, bool loop) {
    if (int on = OnDevice(voice)) return device_->SetLoop(on, loop);
    if (Voice* kept = Find(voice)) kept->loop = loop;
}

void LateAudioBackend::SetChannel(int voice, const std::string& channel) {
    if (int on = OnDevice(voice)) return device_->SetChannel(on, channel);
    if (Voice* kept = Find(voice)) kept->channel = channel;
}

void LateAudioBackend::Play(int voice) {
    if (int on = OnDevice(voice)) return device_->Play(on);
    // Playing without a clip is not remembered, so a clip set later does not start by itself.
    if (Voice* kept = Find(voice)) kept->playing = kept->clip.has_value();
}

void LateAudioBackend::Stop(int voice) {
    if (int on = OnDevice(voice)) return device_->Stop(on);
    if (Voice* kept = Find(voice)) kept->playing = false;
}

void LateAudioBackend::CloseVoice(int voice) {
    // The device's voice is closed first, as resetting the slot forgets its number.
    if (int on = OnDevice(voice)) device_->CloseVoice(on);
    if (Voice* kept = Find(voice)) *kept = Voice{};
}

void LateAudioBackend::SetListenerVolume(float volume) {
    // Kept first, so that if the device is taken into use during this very call, the replay
    // already has the new volume.
    listenerVolume_ = volume;
    if (Settled() && device_) device_->SetListenerVolume(volume);
}

bool LateAudioBackend::Prepare(const AudioClip& clip) {
    if (!Settled()) return false;
    // With no device there is nothing to decode, so a load waiting on the clip may go on.
    return device_ ? device_->Prepare(clip) : true;
}
