#include "engine/store/browser_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/page_record.h"

namespace {

// clang-format off
// The page's save (page/save.js), or none when the browser keeps nothing for the page.
EM_JS(int, HasPageSave, (), { return Module.save ? 1 : 0; });

// The saved record's text, or null when there is none. The caller frees it.
EM_JS(char*, ReadRecord, (), {
    const text = Module.save.record;
    return text === null ? 0 : allocateUTF8(text);
});

EM_JS(void, WriteRecord, (const char* text), { Module.save.write(UTF8ToString(text)); });

// A write handed to the browser that did not land.
EM_JS(int, WriteFailed, (), { return Module.save.failed ? 1 : 0; });

// Moves the record to a name with the time in it; returns that name (caller frees).
EM_JS(char*, MoveAside, (), { return allocateUTF8(Module.save.keepAside()); });

// Keeps a copy of the given record text beside the save; returns its name (caller frees).
EM_JS(char*, KeepCopy, (const char* text), {
    return allocateUTF8(Module.save.keepCopy(UTF8ToString(text)));
});

// Set by the page: it could not take the save's lock, another tab holds it.
EM_JS(int, HeldElsewhere, (), { return Module.storeInUse ? 1 : 0; });
// clang-format on

std::string TakeText(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

}  // namespace

std::unique_ptr<Store> BrowserStore::Open() {
    // Shown before a language is chosen, so in both.
    if (HeldElsewhere()) {
        auto fallback = std::make_unique<MemoryStore>();
        fallback->notice =
            "Игра уже открыта в другой вкладке; эта вкладка ничего не сохранит.\n"
            "The game is already open in another tab; this tab keeps nothing.";
        return fallback;
    }
    if (!HasPageSave()) {
        auto fallback = std::make_unique<MemoryStore>();
        fallback->notice =
            "Этот браузер не даёт игре ничего сохранить; прогресс не будет сохранён.\n"
            "This browser lets the game keep nothing; progress will not be kept.";
        return fallback;
    }
    std::unique_ptr<BrowserStore> store(new BrowserStore());
    char* saved = ReadRecord();
    if (!saved) return store;
    std::string text = TakeText(saved);
    if (DecodePageRecord(text, store->stored_)) return store;
    std::string kept = TakeText(MoveAside());
    Log::Write("store: the saved record is unreadable, kept as " + kept);
    // Shown before a language is chosen, so in both.
    store->notice = "Сохранение не удалось прочитать; оно оставлено как " + kept +
                    ", игра начинается заново.\n";
    store->notice +=
        "The saved game could not be read; it was kept as " + kept + " and a new one starts.";
    return store;
}

void BrowserStore::Set(const std::string& key, StoreValue value) {
    pending_[key] = std::move(value);
}

void BrowserStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void BrowserStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void BrowserStore::DeleteKey(const std::string& key) {
    pending_[key] = std::nullopt;
}

bool BrowserStore::Changes() const {
    for (const auto& [key, value] : pending_) {
        auto found = stored_.find(key);
        if (value ? found == stored_.end() || found->second != *value : found != stored_.end())
            return true;
    }
    return false;
}

void BrowserStore::Flush() {
    // The game sets its keys every tick, mostly to what they hold. A write that did not land
    // is made again: each one holds everything.
    bool failed = WriteFailed();
    if (!failed && !Changes()) {
        pending_.clear();
        return;
    }
    if (failed && !retrying_) Log::Write("store: the last write did not land; writing again");
    retrying_ = failed;
    for (auto& [key, value] : pending_) {
        if (value)
            stored_[key] = *value;
        else
            stored_.erase(key);
    }
    pending_.clear();
    WriteRecord(EncodePageRecord(stored_).c_str());
}

bool BrowserStore::Failing() const {
    return WriteFailed();
}

std::string BrowserStore::KeepAside() {
    return TakeText(KeepCopy(EncodePageRecord(stored_).c_str()));
}

std::vector<StoreEntry> BrowserStore::All() const {
    std::map<std::string, StoreValue> merged = stored_;
    for (const auto& [key, value] : pending_) {
        if (value)
            merged[key] = *value;
        else
            merged.erase(key);
    }
    std::vector<StoreEntry> entries;
    for (const auto& [key, value] : merged)
        entries.push_back({key, value});
    return entries;
}

const StoreValue* BrowserStore::Find(const std::string& key) const {
    auto pending = pending_.find(key);
    if (pending != pending_.end()) return pending->second ? &*pending->second : nullptr;
    auto found = stored_.find(key);
    return found == stored_.end() ? nullptr : &found->second;
}
