#pragma once

#include "engine/clock.h"
#include "engine/engine.h"
#include "frontends/headless/json.h"
#include "frontends/headless/sound_recorder.h"

namespace headless {

// What one automation run works on.
struct Session {
    Engine& engine;
    VirtualClock& clock;
    SoundRecorder sounds;
    bool quit = false;

    // Answers show what a player would see, and a player never sees an object before its
    // start step. So while visible objects made in the last frame (a new scene, a popup) have
    // not started, more frames run on the standing clock, at most kSettleFrames of them.
    static constexpr int kSettleFrames = 3;
    void Settle();

    Scene& ActiveScene();  // refuses the command when no scene is loaded
    // Where the run stands after a command that moved it: tick, time and scene.
    Json Progress();
};

}  // namespace headless
