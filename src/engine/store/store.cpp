#include "engine/store/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"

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

void Store::SetCurrent(std::unique_ptr<Store> store) {
    CurrentStore() = std::move(store);
}

std::filesystem::path DefaultDataDir() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "ashen";
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : "/";
    }
    return std::filesystem::path(home) / ".local" / "share" / "ashen";
}

std::unique_ptr<Store> OpenStore(const std::filesystem::path& dir) {
    std::string failure;
    bool inUse = false;
    if (auto store = SqliteStore::Open(dir, &failure, &inUse)) return store;
    auto fallback = std::make_unique<MemoryStore>();
    // Shown before a language is chosen, so in both.
    const std::string where = dir.string();
    if (inUse) {
        fallback->notice = "Сохранение в " + where +
                           " уже открыто другой копией игры; эта копия ничего не сохранит.\n"
                           "The saved game in " +
                           where + " is open in another copy of the game; this one keeps nothing.";
    } else {
        fallback->notice = "Файл сохранения в " + where + " недоступен (" + failure +
                           "); прогресс не будет сохранён.\nThe save file in " + where +
                           " cannot be used (" + failure + "); progress will not be kept.";
    }
    return fallback;
}
