#pragma once

#include <string>

#include "engine/node.h"

// Sits on an audio source (as its child) and, once it starts, loads `clip` (a path under the
// assets' root, such as "GameSounds/Radio/Помехи") and loops it there for good, at whatever
// volume the source is given. A missing clip leaves the source silent.
class RadioBroadcast : public Node {
    ASHEN_NODE(RadioBroadcast, "broadcast")
public:
    std::string clip;

    RadioBroadcast() : Node("Broadcast") {}
    void OnStart() override;
};
