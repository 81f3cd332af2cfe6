#pragma once

#include <map>

#include "engine/store/store.h"

// Keeps everything in memory: for tests, and the fallback when no file can be had.
class MemoryStore : public Store {
public:
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void Flush() override {}
    std::vector<StoreEntry> All() const override;

protected:
    const StoreValue* Find(const std::string& key) const override;

private:
    std::map<std::string, StoreValue> values_;
};
