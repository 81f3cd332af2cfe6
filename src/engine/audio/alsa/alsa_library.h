#pragma once

#include <alsa/asoundlib.h>

#include <string>

// ALSA's library, loaded at run time the first time sound is asked for, so a game played
// silently (or driven headless) never maps it, nor the plugins it loads. Only the functions
// the game's output uses.
struct AlsaLibrary {
    decltype(&::snd_pcm_open) Open = nullptr;
    decltype(&::snd_pcm_set_params) SetParams = nullptr;
    decltype(&::snd_pcm_writei) WriteInterleaved = nullptr;
    decltype(&::snd_pcm_recover) Recover = nullptr;
    decltype(&::snd_pcm_close) Close = nullptr;
    decltype(&::snd_strerror) ErrorText = nullptr;

    // The loaded library, or null with why (not installed, a function missing). Loaded once
    // and kept for the run.
    static const AlsaLibrary* Load(std::string& why);
};
