#pragma once

#include <cstdint>

#include "engine/store/store.h"

// What one writer last put under a key of its own, named by a version the writer bumps
// whenever the value changes: a tick that would put the same value into the same store
// again skips the store. Only that writer writes the key, so nothing else makes the memo
// stale; another store, or a copied writer, knows nothing yet.
class WrittenValue {
public:
    WrittenValue() = default;
    WrittenValue(const WrittenValue&) {}
    WrittenValue& operator=(const WrittenValue&) {
        Forget();
        return *this;
    }

    bool NeedsWrite(const Store& store, uint64_t version) const {
        return store.serial != store_ || version != version_;
    }
    void Wrote(const Store& store, uint64_t version) {
        store_ = store.serial;
        version_ = version;
    }
    // The key was read or deleted by someone else: the next write goes through.
    void Forget() { store_ = 0; }

private:
    uint64_t store_ = 0;  // Store::serial; 0 is no store
    uint64_t version_ = 0;
};
