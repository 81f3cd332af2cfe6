/*
 * Passes each audio call first to the recording base class and then to the page's JavaScript
 * player, as a method name, a voice, a text and a number. The base class hands out the voice
 * numbers, so both sides know a voice by the same one. Without a player on the page the recording
 * still happens.
 */
#include "frontends/web/browser_audio.h"

#include <emscripten.h>

#include "frontends/web/asset_file.h"

namespace {
// clang-format off
// One call on the page's player: Module.audio[what](voice, argument).
EM_JS(void, AudioCall, (const char* what, int voice, const char* text, double number), {
    const player = Module.audio;
    if (player) player.call(UTF8ToString(what), voice, UTF8ToString(text), number);
});
// clang-format on

void Call(const char* what, int voice, const std::string& text = "", double number = 0) {
    // The text need only outlive this call, because UTF8ToString copies it into a JavaScript
    // string.
    AudioCall(what, voice, text.c_str(), number);
}
}  // namespace

int BrowserAudio::OpenVoice() {
    int voice = NullAudioBackend::OpenVoice();
    Call("open", voice);
    return voice;
}

// A null clip and a clip with no file both reach the page as empty text.
void BrowserAudio::SetClip(int voice, const AudioClip* clip) {
    NullAudioBackend::SetClip(voice, clip);
    Call("clip", voice, clip ? AssetFile(clip->file) : "");
}

void BrowserAudio::SetVolume(int voice, float volume) {
    NullAudioBackend::SetVolume(voice, volume);
    Call("volume", voice, "", volume);
}

void BrowserAudio::SetMute(int voice, bool mute) {
    NullAudioBackend::SetMute(voice, mute);
    Call("mute", voice, "", mute ? 1 : 0);
}

void BrowserAudio::SetLoop(int voice, bool loop) {
    NullAudioBackend::SetLoop(voice, loop);
    Call("loop", voice, "", loop ? 1 : 0);
}

void BrowserAudio::SetChannel(int voice, const std::string& channel) {
    NullAudioBackend::SetChannel(voice, channel);
    Call("channel", voice, channel);
}

void BrowserAudio::Play(int voice) {
    NullAudioBackend::Play(voice);
    Call("play", voice);
}

void BrowserAudio::Stop(int voice) {
    NullAudioBackend::Stop(voice);
    Call("stop", voice);
}

void BrowserAudio::CloseVoice(int voice) {
    NullAudioBackend::CloseVoice(voice);
    Call("close", voice);
}

void BrowserAudio::SetListenerVolume(float volume) {
    NullAudioBackend::SetListenerVolume(volume);
    // This volume belongs to no single voice; the 0 just fills the argument.
    Call("listener", 0, "", volume);
}
