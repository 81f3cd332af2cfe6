/*
 * Checks the key-value stores, first the behaviour shared by the memory and SQLite kinds, then
 * what only the SQLite file promises, and last the choice of current store and data folder. Writes
 * stay pending until Flush or the destructor, so many tests mix flushed and unflushed values, or
 * destroy a store and open the folder again. The SQLite store locks its file while it lives; a
 * test that looks inside with the sqlite3 API must first release the store, unless the lock is
 * what it checks. Damaged files must end up renamed beside a fresh store, while locked ones must
 * stay where they are.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"

// googletest finds this by argument-dependent lookup, so it must stand in StoreEntry's own
// namespace, the global one, and not in the unnamed namespace below.
void PrintTo(const StoreEntry& entry, std::ostream* out) {
    *out << entry.key << '=';
    // PrintToString puts quotes around strings, so the text "123" and the number 123 look
    // different in a failure message.
    std::visit([&](const auto& value) { *out << testing::PrintToString(value); }, entry.value);
}

namespace {

namespace fs = std::filesystem;

// The behaviour every store shares, run on both kinds.
class AnyStoreTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Any parameter other than "memory" gives the SQLite store.
        if (std::string(GetParam()) == "memory") {
            store = std::make_unique<MemoryStore>();
        } else {
            store = SqliteStore::Open(dir.path());
        }
        ASSERT_TRUE(store);
    }
    // Declared before store, so the store is destroyed first and can still flush into the folder.
    TempDir dir;
    std::unique_ptr<Store> store;
};

TEST_P(AnyStoreTest, KeysHoldOneTypeAndAnswerFallbacksOtherwise) {
    store->SetString("Hero", "{\"name\":\"Мирон\"}");
    store->SetInt("redCommite", -7);
    EXPECT_EQ(store->GetString("Hero"), "{\"name\":\"Мирон\"}");
    EXPECT_EQ(store->GetInt("redCommite"), -7);
    // A value of the other type is not converted; the caller gets its fallback, as for a missing
    // key.
    EXPECT_EQ(store->GetInt("Hero", 42), 42);
    EXPECT_EQ(store->GetString("redCommite", "none"), "none");
    EXPECT_EQ(store->GetString("missing", "none"), "none");
    EXPECT_EQ(store->GetInt("missing", 3), 3);

    store->SetInt("Hero", 5);  // a key changes type when set again
    EXPECT_EQ(store->GetInt("Hero"), 5);
    // Setting the number replaced the text, so a key never holds both.
    EXPECT_EQ(store->GetString("Hero", "gone"), "gone");
}

TEST_P(AnyStoreTest, DeleteAndHasKeySeeUnflushedWrites) {
    store->SetString("a", "1");
    // From here "a" is flushed and "b" will be pending, so HasKey has to answer for both states.
    store->Flush();
    store->SetString("b", "");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));  // an empty string is still a value
    // A deletion must hide a stored key at once, before the next Flush. Deleting a key that does
    // not exist does nothing.
    store->DeleteKey("a");
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("never-there"));
    store->Flush();
    // Asked again after the Flush, because the answers now come from what was committed and no
    // longer from pending writes.
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
}

TEST_P(AnyStoreTest, AllListsEntriesSortedWithPendingOnes) {
    store->SetString("b", "stored");
    store->SetInt("d", 4);
    // Stored now: b and d. The pending writes then add a and c, replace b and remove d, so the
    // merged list is a, b, c in key order and not in the order of writing.
    store->Flush();
    store->SetInt("a", 1);
    store->SetString("b", "pending");
    store->DeleteKey("d");
    store->SetString("c", "new");
    std::vector<StoreEntry> expected = {{"a", 1}, {"b", "pending"}, {"c", "new"}};
    EXPECT_EQ(store->All(), expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnyStoreTest, testing::Values("memory", "sqlite"));

TEST(SqliteStoreTest, ReopenReadsBackExactly) {
    TempDir dir;
    // The explicit length 10 keeps the NUL and the six letters after it.
    std::string binary("nul\0inside", 10);
    // All() returns entries sorted by key and the comparison minds the order, so this list must
    // stay in byte order: the empty key first, capitals before small letters, Cyrillic last. The
    // text "123" must come back as text, not as a number.
    std::vector<StoreEntry> written = {
        {"", "empty key"},
        {"Hero", "{\"player_name\":\"Мирон\",\"money\":500}"},
        {"binary", binary},
        {"empty", ""},
        {"max", std::numeric_limits<int>::max()},
        {"min", std::numeric_limits<int>::min()},
        {"number-like text", "123"},
        {"ЖурналСобытийenemy", std::string(20000, 'x')},
    };
    {
        auto store = SqliteStore::Open(dir.path());
        store->SetString("deleted", "soon");
        // Puts the row on disk, so that the DeleteKey below has something to remove there.
        store->Flush();
        for (const auto& entry : written) {
            if (auto* text = std::get_if<std::string>(&entry.value)) {
                store->SetString(entry.key, *text);
            } else {
                store->SetInt(entry.key, std::get<int>(entry.value));
            }
        }
        store->DeleteKey("deleted");
    }  // the destructor flushes
    auto reopened = SqliteStore::Open(dir.path());
    EXPECT_EQ(reopened->All(), written);
    EXPECT_TRUE(reopened->notice.empty());
}

TEST(SqliteStoreTest, UnchangedValuesCauseNoWrite) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.path());
    store->SetString("Hero", "{}");
    store->SetInt("commune", 3);
    store->Flush();
    int64_t afterFirst = store->TotalChanges();
    // One changed row for each of the two keys.
    EXPECT_EQ(afterFirst, 2);

    struct Case {
        const char* name;
        std::function<void(Store&)> writes;
        int64_t rows;
    };
    // The cases share one store and build on commune being 3. The one real change leaves it at 5,
    // so it has to come last.
    std::vector<Case> cases = {
        {"same values again",
         [](Store& s) {
             s.SetString("Hero", "{}");
             s.SetInt("commune", 3);
         },
         0},
        {"changed then changed back",
         [](Store& s) {
             // Only the final value counts: 3 to 4 and back to 3 equals what is stored, so no row
             // is written.
             s.SetInt("commune", 4);
             s.SetInt("commune", 3);
         },
         0},
        {"deleting a missing key", [](Store& s) { s.DeleteKey("nothing"); }, 0},
        {"set then delete a new key",
         [](Store& s) {
             // The key is gone again before the Flush, so it never reaches the file.
             s.SetInt("x", 1);
             s.DeleteKey("x");
         },
         0},
        {"one real change",
         [](Store& s) {
             // Hero is unchanged and commune goes from 3 to 5, which makes one row.
             s.SetString("Hero", "{}");
             s.SetInt("commune", 5);
         },
         1},
    };
    for (const auto& c : cases) {
        // TotalChanges is a running total, so each case is measured by the difference.
        int64_t before = store->TotalChanges();
        c.writes(*store);
        store->Flush();
        EXPECT_EQ(store->TotalChanges() - before, c.rows) << c.name;
    }
}

TEST(SqliteStoreTest, FilesAreReadableByTheOwnerOnly) {
    TempDir dir;
    fs::path file = dir.path() / SqliteStore::kFileName;
    std::ofstream{file};  // an empty file with a wider mode is narrowed too
    // Mode 0644: readable by group and others to begin with.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    auto store = SqliteStore::Open(dir.path());
    store->SetInt("k", 1);
    store->Flush();
    // The log holds saved values too, so its mode matters as much. It is checked while the store
    // is open, when the -wal file is there.
    for (const char* suffix : {"", "-wal"}) {
        struct stat info {};
        ASSERT_EQ(stat((file.string() + suffix).c_str(), &info), 0) << suffix;
        // The mask drops the file-type bits and leaves the permissions.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << suffix;
    }
}

// The game holds the file's lock for the whole run, so WAL keeps its index in memory: no
// mapped -shm file can fail under it (SIGBUS), and no other program can write meanwhile.
TEST(SqliteStoreTest, HoldsTheFileForTheWholeRunWithoutASharedMemoryFile) {
    TempDir dir;
    fs::path file = dir.path() / SqliteStore::kFileName;
    auto store = SqliteStore::Open(dir.path());
    store->SetInt("k", 1);
    store->Flush();
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
    sqlite3* other = nullptr;
    // sqlite3_open succeeds on a locked file because SQLite touches the file only when it is used.
    // The lock shows at BEGIN IMMEDIATE, which asks for the right to write.
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The refused attempt must not have disturbed the owner, which can still write.
    store->SetInt("k", 2);
    store->Flush();
    EXPECT_FALSE(store->Failing());
    store.reset();
    EXPECT_EQ(SqliteStore::Open(dir.path())->GetInt("k"), 2);
}

TEST(SqliteStoreTest, UsesWriteAheadLogging) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.path());
    store->SetInt("k", 1);
    store->Flush();
    // Checked before the reset, since SQLite normally removes the log when the last connection
    // closes.
    EXPECT_TRUE(fs::exists(dir.path() / (std::string(SqliteStore::kFileName) + "-wal")));
    store.reset();  // the game holds the file while it runs
    // The mode is kept in the file itself, so any reader of it sees it.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir.path() / SqliteStore::kFileName).c_str(), &reader,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(reader);
}

TEST(SqliteStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    // A save of ours, then changed by another program with the statement given.
    auto altered = [](const char* sql) {
        // The inner function keeps only the pointer to the statement, which is enough because the
        // callers pass string literals.
        return [sql](const fs::path& file) {
            // The temporary store dies at the end of this statement; that writes Hero and releases
            // the lock, so the connection opened next can change the file.
            SqliteStore::Open(file.parent_path())->SetString("Hero", std::string(3000, 'h'));
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
            sqlite3_close(db);
        };
    };
    // SQLite takes a file with no bytes for a new database, yet here it must count as a lost save.
    // The renamed and dropped tables leave a healthy database without the expected layout, so a
    // check of the file's integrity alone would not catch them.
    std::vector<Case> cases = {
        {"not a database", [](const fs::path& file) { std::ofstream(file) << "my notes"; }},
        {"no bytes", [](const fs::path& file) { std::ofstream{file}; }},
        {"one byte", [](const fs::path& file) { std::ofstream(file) << "S"; }},
        {"table renamed", altered("ALTER TABLE entries RENAME TO entries_old")},
        {"table dropped", altered("DROP TABLE entries")},
        {"column renamed", altered("ALTER TABLE entries RENAME COLUMN value TO v")},
        {"damaged pages",
         [](const fs::path& file) {
             {
                 auto store = SqliteStore::Open(file.parent_path());
                 // 300 values of 200 bytes make 60000 bytes, so the file reaches well beyond the
                 // part overwritten below.
                 for (int i = 0; i < 300; ++i) {
                     store->SetString("key" + std::to_string(i), std::string(200, 'v'));
                 }
             }
             // Scribble over the middle of the file, past the header.
             std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
             // Bytes 4196 to 16483 are overwritten. The header stays intact, so the damage lies
             // further in than the first bytes.
             bytes.seekp(4096 + 100);
             bytes << std::string(4096 * 3, '\x5a');
         }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        fs::path file = dir.path() / SqliteStore::kFileName;
        c.spoil(file);
        // Taken before Open, to compare with the file moved aside.
        std::uintmax_t spoiledSize = fs::file_size(file);

        auto store = SqliteStore::Open(dir.path());
        ASSERT_TRUE(store) << c.name;
        EXPECT_TRUE(store->All().empty()) << c.name;
        EXPECT_NE(store->notice.find("could not be read"), std::string::npos) << c.name;
        EXPECT_NE(store->notice.find("не удалось прочитать"), std::string::npos) << c.name;
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            std::string name = entry.path().filename().string();
            // A -wal or -shm file may be moved along with the database; only the database itself
            // is counted.
            if (name.starts_with("store.db.broken-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u) << c.name;
        // The same size as before: the old file was moved and not rewritten.
        EXPECT_EQ(fs::file_size(aside[0]), spoiledSize) << c.name;
        EXPECT_NE(store->notice.find(aside[0].string()), std::string::npos) << c.name;

        // Until a game is stored again, every start says where the old one is.
        store.reset();
        // The fresh store is still empty, so the second start repeats the path of the old file.
        store = SqliteStore::Open(dir.path());
        EXPECT_NE(store->notice.find(aside[0].string()), std::string::npos) << c.name;
        EXPECT_NE(store->notice.find("No game is stored here yet"), std::string::npos) << c.name;

        store->SetInt("fresh", 1);  // the fresh store works
        store.reset();
        store = SqliteStore::Open(dir.path());
        EXPECT_EQ(store->GetInt("fresh"), 1) << c.name;
        // Once a value has been stored the notice goes away.
        EXPECT_TRUE(store->notice.empty()) << c.name;
    }
}

TEST(SqliteStoreTest, AFileLockedByAnotherGameIsLeftAlone) {
    TempDir dir;
    fs::path file = dir.path() / SqliteStore::kFileName;
    // Creates the table and the row and lets go of the file within one statement.
    SqliteStore::Open(dir.path())->SetString("Hero", "{}");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The transaction stays open after this call and so keeps the exclusive lock until the
    // ROLLBACK below, which also discards the row 'other'.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT OR REPLACE INTO entries VALUES ('other', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    auto fallback = OpenStore(dir.path());  // waits out the lock once, then gives up
    EXPECT_EQ(dynamic_cast<SqliteStore*>(fallback.get()), nullptr);
    EXPECT_NE(fallback->notice.find("another copy of the game"), std::string::npos);
    EXPECT_NE(fallback->notice.find("другой копией игры"), std::string::npos);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        files.push_back(entry.path().filename());
    // A busy file is not a damaged one, so it must not be renamed while another program is using
    // it.
    for (const auto& name : files)
        EXPECT_FALSE(name.string().starts_with("store.db.broken-")) << name;

    // The lock has to go before the folder can be opened again.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("Hero"), "{}");
    EXPECT_TRUE(store->notice.empty());
}

TEST(SqliteStoreTest, NoStoreAtAllFallsBackToMemoryWithANotice) {
    TempDir dir;
    fs::path blocked = dir.path() / "file-not-dir";
    // A plain file stands where the folder should be, so no folder can be made there.
    std::ofstream(blocked) << "x";
    EXPECT_FALSE(SqliteStore::Open(blocked));
    // Open gives null for this path, but OpenStore still returns a store that works, and tells the
    // player through the notice.
    auto store = OpenStore(blocked);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->notice.empty());
    store->SetInt("k", 2);
    EXPECT_EQ(store->GetInt("k"), 2);
}

TEST(StoreTest, CurrentIsAMemoryStoreUntilOneIsSet) {
    // Nothing has been set in this test, yet Current() already gives a store that remembers values
    // between calls.
    Store::Current().SetInt("current-test", 1);
    EXPECT_EQ(Store::Current().GetInt("current-test"), 1);
    // Ownership passes to Store. The new store does not take over the old one's keys, so the key
    // set above is gone.
    Store::SetCurrent(std::make_unique<MemoryStore>());
    EXPECT_FALSE(Store::Current().HasKey("current-test"));
}

TEST(StoreTest, DefaultDataDirFollowsXdgThenHome) {
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    std::string savedXdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An unset, empty or relative XDG_DATA_HOME is passed over in favour of .local/share under
    // HOME; only an absolute path is used.
    std::vector<Case> cases = {
        {"/data", "/home/p", "/data/ashen"},
        {nullptr, "/home/p", "/home/p/.local/share/ashen"},
        {"", "/home/p", "/home/p/.local/share/ashen"},
        {"relative/dir", "/home/p", "/home/p/.local/share/ashen"},
    };
    for (const auto& c : cases) {
        if (c.xdg) {
            // The last argument 1 replaces a value that is already set.
            setenv("XDG_DATA_HOME", c.xdg, 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        setenv("HOME", c.home, 1);
        EXPECT_EQ(DefaultDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "unset");
    }
    // The environment belongs to the whole process, so it is put back for the tests that follow.
    // An empty saved value is restored as unset, which gives the same folder.
    savedXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
