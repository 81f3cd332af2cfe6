// Where the store lives on a desktop: the SQLite file in the user's data folder. The web
// build has its own store and leaves this file out.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine/store/store.h"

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
        // The save there is left as it was: it opens again at a start that can reach it.
        fallback->notice = "Файл сохранения в " + where + " недоступен (" + failure +
                           "); он оставлен как есть и откроется при следующем запуске, когда "
                           "это будет исправлено. Прогресс этой игры не будет сохранён.\n"
                           "The save file in " +
                           where + " cannot be used (" + failure +
                           "); it is left as it is and opens at the next start once that is "
                           "mended. Progress in this game will not be kept.";
    }
    return fallback;
}

std::string AsideTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
