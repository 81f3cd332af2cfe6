#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ref.h"

// While a node tree is being copied, every handle copied with it registers here, so that
// handles into the original tree can be re-pointed into the copy afterwards.
struct CloneContext {
    std::vector<RefBase*> handles;
    std::unordered_map<NodeCell*, std::shared_ptr<NodeCell>> copies;

    static CloneContext* active;
    void Forget(RefBase* handle);
    void Remap();
};
