#pragma once

#include <memory>

#include "engine/node.h"
#include "frontends/simulator/life.h"
#include "frontends/simulator/settings.h"

namespace simulator {

// How a simulated player plays. Each call sees the screen as it stands and acts on it
// through the life's hands; the life's loop calls again until what is open is done.
class Policy {
public:
    virtual ~Policy() = default;
    // On the exploration screen before a turn: whatever the hero sees to first.
    virtual void Upkeep(Life&) {}
    // One exchange of a fight.
    virtual void Fight(Life& life) = 0;
    // One press on a locked box (or waiting for the moment to press).
    virtual void PickLock(Life& life) = 0;
    // One choice tried on an open special event.
    virtual void AnswerEvent(Life& life, Node& panel) = 0;
};

std::unique_ptr<Policy> MakePolicy(PolicyName name);

}  // namespace simulator
