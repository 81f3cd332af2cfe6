/*
 * Builds the typed reads on the derived store's Find, so pending writes and deletions show
 * wherever Find reports them. It also records unreadable values and owns the process-wide current
 * store.
 */
#include "engine/store/store.h"

#include <atomic>

#include "engine/store/memory_store.h"

bool Store::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

std::string Store::GetString(const std::string& key, const std::string& fallback) const {
    const StoreValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : fallback;
}

bool Store::HoldsString(const std::string& key) const {
    const StoreValue* value = Find(key);
    return value && std::holds_alternative<std::string>(*value);
}

int Store::GetInt(const std::string& key, int fallback) const {
    const StoreValue* value = Find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : fallback;
}

void Store::NoteUnreadable(const std::string& key, const std::string& problem) {
    for (const std::string& noted : notedKeys_) {
        if (noted == key) return;
    }
    notedKeys_.push_back(key);
    unreadable.push_back(key + ": " + problem);
    // Set before the copy is tried, so a KeepAside that returns "" is not tried again for later
    // keys.
    if (keptThisRun_) return;
    keptThisRun_ = true;
    keptAside = KeepAside();
}

namespace {

std::unique_ptr<Store>& CurrentStore() {
    static std::unique_ptr<Store> store = std::make_unique<MemoryStore>();
    return store;
}

}  // namespace

Store& Store::Current() {
    return *CurrentStore();
}

// The replaced store is destroyed here, so references from an earlier Current() dangle.
void Store::SetCurrent(std::unique_ptr<Store> store) {
    CurrentStore() = std::move(store);
}

// Counting starts at 1, which leaves 0 free for WrittenValue to mean no store.
uint64_t Store::NextSerial() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}
