/*
 * Sets the process-wide audio backend for as long as the object lives; the three callbacks open
 * the device, start serving clip lengths and log a failure.
 */
#include "app/terminal_sound.h"

#include <memory>
#include <string>

#include "engine/audio/late_audio_backend.h"
#include "engine/audio/sdl_audio.h"
#include "engine/log.h"

TerminalSound::TerminalSound(bool wanted) {
    if (!wanted) {
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
        return;
    }
    // Opened beside the first frames, not before them.
    AudioBackend::SetCurrent(std::make_unique<LateAudioBackend>(
        [](std::string& why) -> std::unique_ptr<AudioBackend> {
            // The next callback casts the device back to SdlAudioBackend, so this one must open no
            // other kind.
            return SdlAudioBackend::OpenDevice(why);
        },
        [](AudioBackend& device) { static_cast<SdlAudioBackend&>(device).ServeClipLengths(); },
        [](const std::string& why) {
            Log::Write("Sound: no audio device (" + why + "); the game plays silently.");
        }));
}

TerminalSound::~TerminalSound() {
    AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
}
