/*
 * Chooses the process's current audio backend once, at construction: the SDL device if it is
 * wanted and opens, otherwise a silent one. Ownership of the device passes to AudioBackend, and
 * the destructor installs a silent backend in its place.
 */
#include "app/terminal_sound.h"

#include <memory>
#include <string>

#include "engine/audio/sdl_audio.h"
#include "engine/log.h"

TerminalSound::TerminalSound(bool wanted) {
    if (!wanted) {
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
        return;
    }
    std::string why;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(why);
    if (!device) {
        Log::Write("Sound: no audio device (" + why + "); the game plays silently.");
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
        return;
    }
    AudioBackend::SetCurrent(std::move(device));
}

TerminalSound::~TerminalSound() {
    AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
}
