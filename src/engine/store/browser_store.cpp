#include "engine/store/browser_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/store/memory_store.h"

namespace {

constexpr int kRecordVersion = 1;

// clang-format off
// The saved record's text, or null when there is none. The caller frees it.
EM_JS(char*, ReadRecord, (const char* key), {
    let text = null;
    try { text = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    return text === null ? 0 : allocateUTF8(text);
});

// 0 when written; otherwise the browser's reason, which the caller frees.
EM_JS(char*, WriteRecord, (const char* key, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 0;
    } catch (e) {
        return allocateUTF8(String(e && e.name || e));
    }
});

// Moves the record to a name with the time in it; returns that name (caller frees).
EM_JS(char*, MoveAside, (const char* key), {
    const from = UTF8ToString(key);
    const aside = from + ".unreadable." + new Date().toISOString();
    try {
        localStorage.setItem(aside, localStorage.getItem(from));
        localStorage.removeItem(from);
    } catch (e) {}
    return allocateUTF8(aside);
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

std::string BrowserStore::Encode(const std::map<std::string, StoreValue>& values) {
    nlohmann::json record = {{"version", kRecordVersion}, {"values", nlohmann::json::object()}};
    nlohmann::json& shown = record["values"];
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value))
            shown[key] = *number;
        else
            shown[key] = std::get<std::string>(value);
    }
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool BrowserStore::Decode(const std::string& text, std::map<std::string, StoreValue>& values) {
    nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) return false;
    auto version = record.find("version");
    auto shown = record.find("values");
    if (version == record.end() || *version != kRecordVersion || shown == record.end() ||
        !shown->is_object())
        return false;
    std::map<std::string, StoreValue> read;
    for (const auto& [key, value] : shown->items()) {
        if (value.is_string())
            read[key] = value.get<std::string>();
        else if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX)
            read[key] = value.get<int>();
        else
            return false;
    }
    values = std::move(read);
    return true;
}

std::unique_ptr<Store> BrowserStore::Open() {
    if (HeldElsewhere()) {
        auto fallback = std::make_unique<MemoryStore>();
        // Shown before a language is chosen, so in both.
        fallback->notice =
            "Игра уже открыта в другой вкладке; эта вкладка ничего не сохранит.\n"
            "The game is already open in another tab; this tab keeps nothing.";
        return fallback;
    }
    std::unique_ptr<BrowserStore> store(new BrowserStore());
    char* saved = ReadRecord(kRecordKey);
    if (!saved) return store;
    std::string text = TakeText(saved);
    if (Decode(text, store->stored_)) return store;
    std::string kept = TakeText(MoveAside(kRecordKey));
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
    // The game sets its keys every tick; mostly to what they hold.
    if (!Changes()) {
        pending_.clear();
        return;
    }
    std::map<std::string, StoreValue> next = stored_;
    for (auto& [key, value] : pending_) {
        if (value)
            next[key] = *value;
        else
            next.erase(key);
    }
    if (char* refusal = WriteRecord(kRecordKey, Encode(next).c_str())) {
        Log::Write("store: batch not written, kept for the next flush: " + TakeText(refusal));
        return;
    }
    stored_ = std::move(next);
    pending_.clear();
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
