#include "engine/store/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

// Reads the error of the latest call on db, so it must run before a finalize, rollback or close
// can replace it.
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
        // SQLite answers a refused journal mode with the mode still in force, not with an error,
        // so the row itself must be compared.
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
    // The text is fetched before its size: the fetch may convert the value, and the byte count is
    // then that of the converted text. A NULL gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// SQLite gives the -wal and -shm files the main file's mode, so setting it here is enough.
bool CreatePrivate(const fs::path& file, std::string& failure) {
    // The mode given to open counts only for a new file, so fchmod also narrows one that already
    // exists. A new file stays empty, which SQLite accepts as a new database.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || fchmod(fd, 0600) != 0) {
        failure = "cannot open " + file.string();
        if (fd >= 0) close(fd);
        return false;
    }
    // Closed before SQLite opens the file: closing any descriptor of a file drops the POSIX locks
    // the process holds on it.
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

// A file smaller than one SQLite page holds no save: it was cut short.
constexpr std::uintmax_t kLeastStoreBytes = 512;

// Whether a failed open is the file's own fault (so it is moved aside) rather than the
// disk's or the system's (so it is left for a later start).
bool FileAtFault(sqlite3* db) {
    int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_OK;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT;
}

// Renames the store and its WAL files to a name not yet taken; returns the new main path.
fs::path MoveAside(const fs::path& file) {
    // The -wal file may hold commits not yet in the main file, and SQLite finds it by name, so it
    // takes the same new base name.
    fs::path target = AsideName(file);
    std::error_code error;
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file.string() + suffix;
        if (fs::exists(companion, error)) fs::rename(companion, target.string() + suffix, error);
    }
    fs::rename(file, target, error);
    return target;
}

// Why a file that is there cannot be a save at all, or "".
std::string TooShort(const fs::path& file) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(file, error);
    if (error || size >= kLeastStoreBytes) return "";
    return "the file is only " + std::to_string(size) + " bytes long";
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
    const bool existed = fs::exists(file, error);
    auto refuse = [&] {
        Log::Write("store: cannot open " + file.string() + ": " + reason);
        // The empty file this start made would read as a save cut short at the next one.
        if (!existed && fs::file_size(file, error) == 0) fs::remove(file, error);
        if (failure) *failure = reason;
        if (inUse) *inUse = store->inUse_;
        return nullptr;
    };
    if (!store->Lock(dir, reason)) return refuse();
    std::string damage = TooShort(file);
    store->hadPages_ = existed && damage.empty();
    if (damage.empty()) {
        if (store->Connect(file, reason)) {
            store->NoteEarlierSaves(dir);
            return store;
        }
        // A full disk or a file held by someone else is no fault of the save: it stays
        // where it is, to be opened at a later start.
        if (store->inUse_ || !store->damaged_) return refuse();
        damage = reason;
    }
    fs::path aside = MoveAside(file);
    Log::Write("store: " + file.string() + " unusable (" + damage + "), moved to " +
               aside.string());
    // Shown before a language is chosen, so in both.
    const std::string kept = aside.string();
    store->notice = "Сохранение не удалось прочитать (" + damage + "); оно оставлено как " + kept +
                    ", игра начинается заново.\n";
    store->notice += "The saved game could not be read (" + damage + "); it was kept as " + kept +
                     " and a new one starts.";
    store->hadPages_ = false;
    if (store->Connect(file, reason)) return store;
    return refuse();
}

void SqliteStore::NoteEarlierSaves(const fs::path& dir) {
    if (!stored_.empty()) return;
    std::vector<std::string> kept;
    std::error_code error;
    const std::string prefix = std::string(kFileName) + ".broken-";
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm"))
            kept.push_back(name);
    }
    if (kept.empty()) return;
    std::sort(kept.begin(), kept.end());  // the time in the name sorts the newest last
    std::string newest = (dir / kept.back()).string();
    std::string more = kept.size() > 1 ? " (+" + std::to_string(kept.size() - 1) + ")" : "";
    notice =
        "Здесь ещё нет сохранённой игры. Прежнее сохранение, которое не удалось прочитать, "
        "лежит как " +
        newest + more +
        ".\nNo game is stored here yet. An earlier save that could not be "
        "read is kept as " +
        newest + more + ".";
}

bool SqliteStore::Lock(const fs::path& dir, std::string& failure) {
    fs::path lock = dir / kLockName;
    // The kernel drops the lock when the descriptor closes or the process dies, so a crash leaves
    // nothing to clean up; the lock file itself stays.
    lockFd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        failure = "cannot open " + lock.string();
        return false;
    }
    if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    // errno is read at once, before building the message can change it. Only EWOULDBLOCK means
    // another holder.
    inUse_ = errno == EWOULDBLOCK;
    failure = inUse_ ? "another copy of the game is using it" : "cannot lock " + lock.string();
    return false;
}

// The file holds whole pages and the one table of values, or it is damaged.
bool SqliteStore::CheckWhole(std::string& failure) {
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW;
    if (ok) {
        const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!answer || std::string_view(answer) != "ok") {
            failure = std::string("integrity check: ") + (answer ? answer : "no answer");
            damaged_ = true;
            ok = false;
        }
    } else {
        failure = Describe(db_, "integrity check");
    }
    sqlite3_finalize(check);
    if (!ok) return false;
    // Any other table without ours is someone else's file, or ours with its table renamed.
    check = nullptr;
    ok = sqlite3_prepare_v2(db_,
                            "SELECT count(*), count(CASE WHEN name = 'entries' THEN 1 END) "
                            "FROM sqlite_master",
                            -1, &check, nullptr) == SQLITE_OK &&
         sqlite3_step(check) == SQLITE_ROW;
    // A file that held pages before this start held our table; without it, it was dropped.
    const bool tableGone =
        sqlite3_column_int(check, 1) == 0 && (sqlite3_column_int(check, 0) > 0 || hadPages_);
    if (ok && tableGone) {
        failure = "the file holds no table of saved values";
        damaged_ = true;
        ok = false;
    } else if (!ok) {
        failure = Describe(db_, "schema");
    }
    sqlite3_finalize(check);
    return ok;
}

bool SqliteStore::Connect(const fs::path& file, std::string& failure) {
    damaged_ = false;
    if (!CreatePrivate(file, failure)) return false;
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        failure = Describe(db_, "open");
        damaged_ = FileAtFault(db_);
        NoteInUse();
        Disconnect();
        return false;
    }
    // Opening may wait out a reader for a moment; a tick's flush never waits (see Flush).
    sqlite3_busy_timeout(db_, 2000);
    // The lock file already keeps other copies out, so the file's lock is held for the whole
    // run: WAL then keeps its index in memory, and no mapped -shm file can fail under us
    // (a mapped page that cannot be written kills the process with SIGBUS).
    // NORMAL in WAL mode: a crash of the game never loses a committed batch; only a power cut
    // may take back the last ones, and the file stays whole either way.
    bool ok = PragmaAnswers(db_, "PRAGMA locking_mode=EXCLUSIVE", "exclusive", failure) &&
              PragmaAnswers(db_, "PRAGMA journal_mode=WAL", "wal", failure) &&
              Exec(db_, "PRAGMA synchronous=NORMAL", failure) && CheckWhole(failure) &&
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
    struct stat identity {};
    ok = ok && stat(file.c_str(), &identity) == 0;
    if (!ok) {
        if (failure.empty()) failure = Describe(db_, "read");
        // A table of ours that cannot be read as ours (a column renamed) is damage too.
        damaged_ = damaged_ || FileAtFault(db_) || (sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR;
        NoteInUse();
        Disconnect();
        return false;
    }
    device_ = static_cast<uint64_t>(identity.st_dev);
    inode_ = static_cast<uint64_t>(identity.st_ino);
    sqlite3_busy_timeout(db_, 0);
    return true;
}

void SqliteStore::NoteInUse() {
    // The mask cuts an extended code to its primary one: 517 (SQLITE_BUSY_SNAPSHOT) & 0xff is 5,
    // SQLITE_BUSY.
    int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_OK;
    inUse_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

void SqliteStore::Disconnect() {
    // Statements go first, since sqlite3_close refuses while one is left. Null handles are
    // accepted, so a half-made connection can be taken down too.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_close(db_);
    upsert_ = erase_ = nullptr;
    db_ = nullptr;
    stored_.clear();
}

SqliteStore::~SqliteStore() {
    // Flush needs the connection, and the lock goes last, so whoever gets it next finds the
    // database already closed.
    Flush();
    Disconnect();
    if (lockFd_ >= 0) close(lockFd_);  // lets the lock go
}

bool SqliteStore::Close() {
    // At quit a moment's wait for a busy file is better than losing the last batch.
    if (db_) sqlite3_busy_timeout(db_, 2000);
    // Even with nothing new to write, a file gone from under the game holds nothing.
    if (lost_ || (db_ && FileGone())) Remake();
    Flush();
    if (db_) sqlite3_busy_timeout(db_, 0);
    return db_ && !failing_;
}

bool SqliteStore::FileGone() const {
    struct stat now {};
    return stat(file_.c_str(), &now) != 0 || static_cast<uint64_t>(now.st_dev) != device_ ||
           static_cast<uint64_t>(now.st_ino) != inode_;
}

void SqliteStore::Remake() {
    if (!lost_) {
        Log::Write("store: " + file_.string() + " is gone; making it again");
        lost_ = true;
        ++remade;
        // The new file holds none of it: everything goes into the next batch.
        for (auto& [key, value] : stored_)
            pending_.try_emplace(key, std::move(value));
        Disconnect();
    }
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    std::string failure;
    int oldLock = lockFd_;
    if (!Lock(file_.parent_path(), failure)) {
        if (lockFd_ >= 0) close(lockFd_);
        lockFd_ = oldLock;
        failing_ = true;
        return;
    }
    if (oldLock >= 0) close(oldLock);
    hadPages_ = false;
    if (!Connect(file_, failure)) {
        Log::Write("store: cannot make " + file_.string() + " again: " + failure);
        failing_ = true;
        return;
    }
    lost_ = false;
}

std::string SqliteStore::KeepAside() {
    if (!db_) return "";
    // VACUUM INTO refuses a target that already has content, hence a free name. It copies what is
    // committed, including what is still in the WAL, but not pending_.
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

// A pending nullopt hides the stored value, so a deleted key reads as absent before the Flush. The
// pointer leads into a map: a later write or Flush may invalidate it.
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
    // A value of the other type gives null here, so the int 5 over the text "5" counts as a
    // change.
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
    // Only a stored key needs a delete in the file; one that is merely pending is just forgotten.
    if (stored_.count(key)) {
        pending_[key] = std::nullopt;
    } else if (!pending_.empty()) {
        pending_.erase(key);
    }
}

bool SqliteStore::WritePending() {
    for (const auto& [key, value] : pending_) {
        sqlite3_stmt* statement = value ? upsert_ : erase_;
        // A statement that has run must be reset before it takes new bindings. Stopping at the
        // first failure is enough, as Flush rolls the whole batch back.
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
    if (pending_.empty()) return;
    if (lost_ || FileGone()) Remake();
    if (!db_) return;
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
        // With a and c stored, b pending and c pending deletion, this takes a from stored_, then
        // b, then c from pending_, which adds nothing: the list is a, b.
        bool takePending = stored == stored_.end() ||
                           (waiting != pending_.end() && waiting->first <= stored->first);
        if (takePending) {
            // Steps past the stored entry of the same key, or its old value would be listed as
            // well.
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
