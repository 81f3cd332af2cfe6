/*
 * Applies writes and deletes straight to one map sorted by key, with nothing held pending, so Find
 * and All see them at once; Find answers null for an absent key.
 */
#include "engine/store/memory_store.h"

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

void MemoryStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

void MemoryStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

std::vector<StoreEntry> MemoryStore::All() const {
    std::vector<StoreEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_)
        entries.push_back({key, value});
    return entries;
}

const StoreValue* MemoryStore::Find(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}
