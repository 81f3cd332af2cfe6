#include "engine/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

std::string Describe(sqlite3* db, const char* what) {
    return std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

bool Exec(sqlite3* db, const char* sql, std::string& failure) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    failure = Describe(db, sql);
    return false;
}

// Runs a pragma that answers one text row and compares the answer.
bool PragmaAnswers(sqlite3* db, const char* sql, const char* expected, std::string& failure) {
    sqlite3_stmt* statement = nullptr;
    bool ok = false;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        ok = answer && std::string_view(answer) == expected;
        if (!ok) failure = std::string(sql) + ": " + (answer ? answer : "no answer");
    } else {
        failure = Describe(db, sql);
    }
    sqlite3_finalize(statement);
    return ok;
}

// Texts may hold any byte, NUL included.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// SQLite gives the -wal and -shm files the main file's mode, so setting it here is enough.
bool CreatePrivate(const fs::path& file, std::string& failure) {
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || fchmod(fd, 0600) != 0) {
        failure = "cannot open " + file.string();
        if (fd >= 0) close(fd);
        return false;
    }
    close(fd);
    return true;
}

// A name next to file, with the time in it, that is not yet taken.
fs::path AsideName(const fs::path& file) {
    std::string base = file.string() + ".broken-" + AsideTimestamp();
    fs::path target = base;
    for (int n = 1; fs::exists(target); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

// Renames the store and its WAL files to a name not yet taken; returns the new main path.
fs::path MoveAside(const fs::path& file) {
    fs::path target = AsideName(file);
    std::error_code error;
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file.string() + suffix;
        if (fs::exists(companion, error)) fs::rename(companion, target.string() + suffix, error);
    }
    fs::rename(file, target, error);
    return target;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& dir, std::string* failure,
                                               bool* inUse) {
    std::string reason;
    std::error_code error;
    fs::create_directories(dir, error);
    fs::path file = dir / kFileName;
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->file_ = file;
    auto refuse = [&] {
        Log::Write("store: cannot open " + file.string() + ": " + reason);
        if (failure) *failure = reason;
        if (inUse) *inUse = store->inUse_;
        return nullptr;
    };
    if (!store->Lock(dir, reason)) return refuse();
    if (store->Connect(file, reason)) return store;
    // A file another process holds locked is in use, not broken: leave it where it is.
    if (!store->inUse_ && fs::exists(file, error)) {
        fs::path aside = MoveAside(file);
        Log::Write("store: " + file.string() + " unusable (" + reason + "), moved to " +
                   aside.string());
        // Shown before a language is chosen, so in both.
        const std::string kept = aside.string();
        store->notice = "Сохранение не удалось прочитать; оно оставлено как " + kept +
                        ", игра начинается заново.\n";
        store->notice +=
            "The saved game could not be read; it was kept as " + kept + " and a new one starts.";
        if (store->Connect(file, reason)) return store;
    }
    return refuse();
}

bool SqliteStore::Lock(const fs::path& dir, std::string& failure) {
    fs::path lock = dir / kLockName;
    lockFd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        failure = "cannot open " + lock.string();
        return false;
    }
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    inUse_ = errno == EWOULDBLOCK;
    failure = inUse_ ? "another copy of the game is using it" : "cannot lock " + lock.string();
    return false;
}

bool SqliteStore::Connect(const fs::path& file, std::string& failure) {
    if (!CreatePrivate(file, failure)) return false;
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        failure = Describe(db_, "open");
        NoteInUse();
        Disconnect();
        return false;
    }
    // Opening may wait out a reader for a moment; a tick's flush never waits (see Flush).
    sqlite3_busy_timeout(db_, 2000);
    // NORMAL in WAL mode: a crash of the game never loses a committed batch; only a power cut
    // may take back the last ones, and the file stays whole either way.
    bool ok = PragmaAnswers(db_, "PRAGMA journal_mode=WAL", "wal", failure) &&
              Exec(db_, "PRAGMA synchronous=NORMAL", failure) &&
              PragmaAnswers(db_, "PRAGMA integrity_check", "ok", failure) &&
              Exec(db_,
                   "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) "
                   "WITHOUT ROWID",
                   failure);
    sqlite3_stmt* all = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &all, nullptr) == SQLITE_OK;
    int step = SQLITE_ROW;
    while (ok && (step = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key = ColumnText(all, 0);
        sqlite3_int64 number = sqlite3_column_int64(all, 1);
        // A number no int holds was not written by the game: kept as its text, which every
        // reader refuses and tells, rather than cut to some other number.
        if (sqlite3_column_type(all, 1) == SQLITE_INTEGER &&
            number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            stored_[key] = static_cast<int>(number);
        } else {
            stored_[key] = ColumnText(all, 1);
        }
    }
    ok = ok && step == SQLITE_DONE;
    sqlite3_finalize(all);
    ok = ok &&
         sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)", -1,
                            &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?", -1, &erase_, nullptr) ==
             SQLITE_OK;
    if (!ok) {
        if (failure.empty()) failure = Describe(db_, "read");
        NoteInUse();
        Disconnect();
        return false;
    }
    sqlite3_busy_timeout(db_, 0);
    return true;
}

void SqliteStore::NoteInUse() {
    int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_OK;
    inUse_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void SqliteStore::Disconnect() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close(db_);
    upsert_ = erase_ = nullptr;
    db_ = nullptr;
    stored_.clear();
}

SqliteStore::~SqliteStore() {
    Flush();
    Disconnect();
    if (lockFd_ >= 0) close(lockFd_);  // lets the lock go
}

bool SqliteStore::Close() {
    // At quit a moment's wait for a busy file is better than losing the last batch.
    if (db_) sqlite3_busy_timeout(db_, 2000);
    Flush();
    if (db_) sqlite3_busy_timeout(db_, 0);
    return db_ && !failing_;
}

std::string SqliteStore::KeepAside() {
    if (!db_) return "";
    fs::path target = AsideName(file_);
    sqlite3_stmt* copy = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "VACUUM INTO ?", -1, &copy, nullptr) == SQLITE_OK &&
              sqlite3_bind_text(copy, 1, target.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
              sqlite3_step(copy) == SQLITE_DONE;
    std::string failure = ok ? "" : Describe(db_, "copy");
    sqlite3_finalize(copy);
    if (!ok) {
        Log::Write("store: cannot keep a copy as " + target.string() + ": " + failure);
        return "";
    }
    chmod(target.c_str(), 0600);
    Log::Write("store: kept a copy as " + target.string());
    return target.string();
}

const StoreValue* SqliteStore::Find(const std::string& key) const {
    if (auto waiting = pending_.find(key); waiting != pending_.end()) {
        return waiting->second ? &*waiting->second : nullptr;
    }
    auto found = stored_.find(key);
    return found == stored_.end() ? nullptr : &found->second;
}

// Compared before anything is copied: most of a tick's writes repeat what is stored.
template <class T>
void SqliteStore::Set(const std::string& key, const T& value) {
    auto found = stored_.find(key);
    const T* held = found == stored_.end() ? nullptr : std::get_if<T>(&found->second);
    if (held && *held == value) {
        if (!pending_.empty()) pending_.erase(key);  // back to what is stored
    } else {
        pending_[key] = value;
    }
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void SqliteStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void SqliteStore::DeleteKey(const std::string& key) {
    if (stored_.count(key)) {
        pending_[key] = std::nullopt;
    } else if (!pending_.empty()) {
        pending_.erase(key);
    }
}

bool SqliteStore::WritePending() {
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* statement = value ? upsert_ : erase_;
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (const int* number = std::get_if<int>(&*value)) {
                sqlite3_bind_int(statement, 2, *number);
            } else {
                const auto& text = std::get<std::string>(*value);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(statement) != SQLITE_DONE) return false;
    }
    return true;
}

void SqliteStore::Flush() {
    if (pending_.empty() || !db_) return;
    std::string failure;
    bool ok = Exec(db_, "BEGIN IMMEDIATE", failure);
    if (ok && !WritePending()) {
        failure = Describe(db_, "write");
        ok = false;
    }
    if (ok && insideTransaction) insideTransaction();
    ok = ok && Exec(db_, "COMMIT", failure);
    if (!ok) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (!failing_) Log::Write("store: batch not written, kept for the next flush: " + failure);
        failing_ = true;
        return;
    }
    if (failing_) Log::Write("store: the pending batch is written again");
    failing_ = false;
    for (auto& [key, value] : pending_) {
        if (value) {
            stored_[key] = std::move(*value);
        } else {
            stored_.erase(key);
        }
    }
    pending_.clear();
}

std::vector<StoreEntry> SqliteStore::All() const {
    std::vector<StoreEntry> entries;
    auto waiting = pending_.begin();
    auto stored = stored_.begin();
    // Both maps are sorted: merge them, the pending value winning.
    while (waiting != pending_.end() || stored != stored_.end()) {
        bool takePending = stored == stored_.end() ||
                           (waiting != pending_.end() && waiting->first <= stored->first);
        if (takePending) {
            if (stored != stored_.end() && stored->first == waiting->first) ++stored;
            if (waiting->second) entries.push_back({waiting->first, *waiting->second});
            ++waiting;
        } else {
            entries.push_back({stored->first, stored->second});
            ++stored;
        }
    }
    return entries;
}

int64_t SqliteStore::TotalChanges() const {
    return db_ ? sqlite3_total_changes64(db_) : 0;
}
