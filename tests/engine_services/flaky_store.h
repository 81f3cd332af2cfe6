#pragma once

#include "engine/store/memory_store.h"

// A store that says it keeps what is written, and whose medium fails when told to.
class FlakyStore : public MemoryStore {
public:
    bool Lasting() const override { return true; }
    bool Failing() const override { return failing; }
    bool failing = false;
};
