#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

// The store on disk: one SQLite file (WAL, mode 0600). Each Flush is one transaction that
// writes only the values that differ from what is stored, so a crash leaves either the
// previous batch or the new one, never a mix. A lock file beside it is held for the whole
// run, so a second copy of the game on the same folder finds the first and stays out.
// A flush that has something to write first checks that the file is still the one opened
// (one stat); when it is gone (its folder deleted), the folder and file are made again and
// everything is written anew.
class SqliteStore : public Store {
public:
    static constexpr const char* kFileName = "store.db";
    static constexpr const char* kLockName = "store.lock";

    // A file that is damaged (too short, not a database, failing its integrity check, without
    // its table) is moved aside under a timestamped name and a fresh store starts (notice
    // says so). A file that cannot be opened for the disk's sake (full, unreadable) is left
    // as it is. An empty store beside a save moved aside earlier says where that one is. Null when
    // no store can be had in dir at all, or when another process holds it; failure tells why, and
    // inUse (if given) whether it was another process.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& dir,
                                             std::string* failure = nullptr, bool* inUse = nullptr);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void Flush() override;  // a failed batch is rolled back and kept for the next Flush
    std::vector<StoreEntry> All() const override;
    bool Lasting() const override { return true; }
    bool Failing() const override { return failing_; }
    bool Close() override;

    int64_t TotalChanges() const;             // rows written since open
    std::function<void()> insideTransaction;  // test hook: runs in Flush before it commits

protected:
    const StoreValue* Find(const std::string& key) const override;
    std::string KeepAside() override;  // a consistent copy of what is committed

private:
    SqliteStore() = default;
    bool Lock(const std::filesystem::path& dir, std::string& failure);
    bool Connect(const std::filesystem::path& file, std::string& failure);
    bool CheckWhole(std::string& failure);
    void NoteEarlierSaves(const std::filesystem::path& dir);
    bool FileGone() const;
    void Remake();
    void NoteInUse();  // after a failed Connect: was the file locked by someone else?
    void Disconnect();
    bool WritePending();
    template <class T>
    void Set(const std::string& key, const T& value);

    bool inUse_ = false;
    bool damaged_ = false;   // the last failed Connect was the file's fault
    bool hadPages_ = false;  // the file held a database before this start
    bool failing_ = false;
    bool lost_ = false;  // the file went from under us and is not yet made again
    uint64_t device_ = 0;
    uint64_t inode_ = 0;
    int lockFd_ = -1;
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::map<std::string, StoreValue> stored_;
    std::map<std::string, std::optional<StoreValue>> pending_;  // nullopt: delete
};
