#pragma once

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/engine.h"
#include "frontends/headless/sound_recorder.h"

namespace headless {

// What one automation run works on.
struct Session {
    Engine& engine;
    VirtualClock& clock;
    SoundRecorder sounds;
    bool quit = false;

    Scene& ActiveScene();  // refuses the command when no scene is loaded
    // Where the run stands after a command that moved it: tick, time and scene.
    nlohmann::json Progress();
};

}  // namespace headless
