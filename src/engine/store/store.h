#pragma once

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
class Store {
public:
    virtual ~Store() = default;
    virtual bool HasKey(const std::string& key) const;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const;
    virtual int GetInt(const std::string& key, int fallback = 0) const;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void Flush() = 0;
    virtual std::vector<StoreEntry> All() const = 0;  // sorted by key

    std::string notice;  // for the game to show the player (e.g. the file was moved aside)

    static Store& Current();  // a MemoryStore until one is set
    static void SetCurrent(std::unique_ptr<Store> store);

protected:
    virtual const StoreValue* Find(const std::string& key) const = 0;  // null if absent
};

// $XDG_DATA_HOME/ashen, or ~/.local/share/ashen.
std::filesystem::path DefaultDataDir();

// The SQLite store in dir; if it cannot be had at all, an in-memory one whose notice says
// that nothing will be kept.
std::unique_ptr<Store> OpenStore(const std::filesystem::path& dir);
