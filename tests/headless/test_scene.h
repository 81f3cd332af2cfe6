#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/clock.h"
#include "engine/engine.h"

// A small screen with one of every widget the automation drives, and what its handlers saw.
struct SceneLog {
    int goClicks = 0;
    int goPresses = 0;
    int okClicks = 0;
    int actionsFired = 0;
    std::vector<std::string> edits;  // texts the name field's edits ended with
};

// Builds "TestScene" (and "NextScene", which its Leave button opens) on a fresh engine with a
// memory store and a recording audio backend, and runs automation sessions against it.
class HeadlessFixture {
public:
    HeadlessFixture();
    ~HeadlessFixture();

    // Feeds the lines to one session and returns its answers, parsed.
    std::vector<nlohmann::json> Send(const std::string& lines);
    nlohmann::json SendOne(const std::string& line);
    // Everything a command could change: counts, the whole tree, the store.
    nlohmann::json Snapshot();

    VirtualClock clock;
    std::unique_ptr<Engine> engine;
    NullAudioBackend* audio = nullptr;
    static SceneLog log;
};
