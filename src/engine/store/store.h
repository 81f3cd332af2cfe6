#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// A key holds a string or an int; GetInt of a string key gives the fallback and vice versa.
using StoreValue = std::variant<std::string, int>;

struct StoreEntry {
    std::string key;
    StoreValue value;
    bool operator==(const StoreEntry&) const = default;
};

// The game's key-value store. Writes are batched until Flush (the engine flushes once per
// fixed tick); reads see the pending writes; the destructor flushes.
//
// A store that keeps its values somewhere lasting implements, besides the six basics:
// - Lasting(): what is written outlives the game (false for a store in memory);
// - Failing(): the last Flush could not write its batch; the batch stays pending, and every
//   later Flush tries again without waiting on a busy medium;
// - Close(): the last flush at quit, which may wait a little; false when something written
//   is not kept;
// - remade: counts the times its file went from under it and was made again;
// - KeepAside(): a copy of everything kept so far, made next to the store, named by the
//   returned text ("" when no copy can be made).
class Store {
public:
    virtual ~Store() = default;
    // Tells one store from another, even one made where an earlier one was.
    const uint64_t serial = NextSerial();
    virtual bool HasKey(const std::string& key) const;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const;
    virtual int GetInt(const std::string& key, int fallback = 0) const;
    bool HoldsString(const std::string& key) const;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void Flush() = 0;
    virtual std::vector<StoreEntry> All() const = 0;  // sorted by key

    virtual bool Lasting() const { return false; }
    virtual bool Failing() const { return false; }
    virtual bool Close() {
        Flush();
        return !Failing();
    }

    // The game found a stored value it could not take as it was. The first time in a run, a
    // copy of the whole store is kept aside before anything can overwrite the value.
    void NoteUnreadable(const std::string& key, const std::string& problem);

    std::string notice;  // for the game to show the player (e.g. the file was moved aside)
    // What NoteUnreadable was told, "key: problem", one line per key, and where the copy
    // went; the game shows them once and clears them.
    std::vector<std::string> unreadable;
    std::string keptAside;
    // How often the store found its file gone from under it and wrote everything anew.
    int remade = 0;

    static Store& Current();  // a MemoryStore until one is set
    static void SetCurrent(std::unique_ptr<Store> store);

protected:
    static uint64_t NextSerial();
    virtual const StoreValue* Find(const std::string& key) const = 0;  // null if absent
    virtual std::string KeepAside() { return ""; }

private:
    bool keptThisRun_ = false;
    std::vector<std::string> notedKeys_;  // a key read twice in a run is told once
};

// $XDG_DATA_HOME/ashen, or ~/.local/share/ashen.
std::filesystem::path DefaultDataDir();

// The local time as the copies kept beside a save on disk are named: "20270103-063614".
std::string AsideTimestamp();

// The SQLite store in dir; if it cannot be had at all, an in-memory one whose notice says
// that nothing will be kept.
std::unique_ptr<Store> OpenStore(const std::filesystem::path& dir);
