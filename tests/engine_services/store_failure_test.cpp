/*
 * Puts the on-disk store into situations where it cannot open or write: a second instance, a
 * foreign write lock, a file size limit and a value the game cannot parse. Writes are staged by
 * the setters and reach the file on Flush, Close or destruction, so the tests set a value, make
 * the flush fail, and then look at Failing and at what can still be read. Once the obstacle is
 * gone they flush again and reopen the folder, which shows that the failed batch was kept rather
 * than dropped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"

namespace {

namespace fs = std::filesystem;

double SecondsOf(const std::function<void()>& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Another program holding the write lock of the store's file.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        // BEGIN IMMEDIATE takes SQLite's write lock without changing a row. If the lock is already
        // taken, held_ stays false and the test using it stops.
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~WriteLockHolder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    bool held_ = false;

private:
    sqlite3* db_ = nullptr;
};

TEST(StoreFailureTest, ASecondGameOnTheSameFolderFindsTheFirstAndRunsOnMemory) {
    TempDir dir;
    auto first = SqliteStore::Open(dir.path());
    ASSERT_TRUE(first);
    first->SetString("Hero", "first");
    first->Flush();

    std::string failure;
    bool inUse = false;
    // The null result alone does not tell why the open failed; inUse separates a folder held by
    // another store from the other failures.
    EXPECT_FALSE(SqliteStore::Open(dir.path(), &failure, &inUse));
    EXPECT_TRUE(inUse) << failure;
    auto second = OpenStore(dir.path());
    EXPECT_EQ(dynamic_cast<SqliteStore*>(second.get()), nullptr);
    EXPECT_FALSE(second->Lasting());
    EXPECT_NE(second->notice.find("another copy of the game"), std::string::npos);
    EXPECT_NE(second->notice.find("другой копией игры"), std::string::npos);
    second->SetString("Hero", "second");
    second.reset();
    EXPECT_EQ(first->GetString("Hero"), "first") << "the two do not merge their writes";

    first.reset();  // the lock goes with the first game
    auto later = SqliteStore::Open(dir.path());
    ASSERT_TRUE(later);
    EXPECT_EQ(later->GetString("Hero"), "first");
}

TEST(StoreFailureTest, ALockedFileFailsTheBatchAtOnceKeepsItAndWritesItLater) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Lasting());
    {
        WriteLockHolder other(dir.path() / SqliteStore::kFileName);
        ASSERT_TRUE(other.held_);
        store->SetString("Hero", "v1");
        // The 2 s wait for a busy file would freeze the frame loop on every tick.
        EXPECT_LT(SecondsOf([&] { store->Flush(); }), 1.0);
        EXPECT_TRUE(store->Failing());
        // A write made while the store is failing joins the batch that is already waiting, so both
        // keys must arrive together later.
        store->SetString("Slot0", "x");
        EXPECT_LT(SecondsOf([&] { store->Flush(); }), 1.0);
        EXPECT_TRUE(store->Failing());
        EXPECT_EQ(store->GetString("Hero"), "v1") << "the pending batch is still read";
    }
    // No setter is called before this flush: the lock went with the scope above, and the retained
    // batch alone has to be written.
    store->Flush();
    EXPECT_FALSE(store->Failing());
    store.reset();
    auto reopened = SqliteStore::Open(dir.path());
    EXPECT_EQ(reopened->GetString("Hero"), "v1");
    EXPECT_EQ(reopened->GetString("Slot0"), "x");
}

TEST(StoreFailureTest, ACloseThatCannotWriteSaysSo) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    store->SetString("Hero", "kept");
    EXPECT_TRUE(store->Close());
    // The lock is taken after the first successful Close. The store accepts writes after that
    // call, so the second Close has a pending value to save and runs into the lock.
    WriteLockHolder other(dir.path() / SqliteStore::kFileName);
    store->SetString("Hero", "lost");
    EXPECT_FALSE(store->Close()) << "after waiting a little";
    EXPECT_TRUE(MemoryStore().Close()) << "a store in memory has nothing it failed to keep";
}

TEST(StoreFailureTest, AFullDiskFailsTheBatchAndItIsWrittenWhenThereIsRoomAgain) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    store->SetString("small", "1");
    store->Flush();
    // No file may grow from here on, as on a full disk.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process when a write passes the size limit. Ignored, the
    // write fails with an error that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    uintmax_t largest = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        largest = std::max(largest, entry.file_size());
    rlimit full = saved;
    // The limit applies to each file separately, so it is set to the largest size present; the 1
    // MiB value below has to go beyond it.
    full.rlim_cur = largest;
    setrlimit(RLIMIT_FSIZE, &full);
    store->SetString("big", std::string(1 << 20, 'b'));
    store->Flush();
    // Saved here and checked after the limit and the signal are restored, so that a failure report
    // is not written under the limit.
    bool failed = store->Failing();
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_TRUE(failed);

    store->Flush();
    EXPECT_FALSE(store->Failing());
    store.reset();
    EXPECT_EQ(SqliteStore::Open(dir.path())->GetString("big").size(), 1u << 20);
}

TEST(StoreFailureTest, AnUnreadableValueKeepsACopyOfTheWholeStoreOnce) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    store->SetString("Hero", "{broken");
    store->SetInt("commune", 4);
    store->Flush();
    store->NoteUnreadable("Hero", "not a JSON object");
    // A repeated report for the same key adds no second line. The report for Slot3 adds a line but
    // no second copy of the store, as the count below shows.
    store->NoteUnreadable("Hero", "not a JSON object");
    store->NoteUnreadable("Slot3", "weight is out of range");
    EXPECT_EQ(store->unreadable, (std::vector<std::string>{"Hero: not a JSON object",
                                                           "Slot3: weight is out of range"}));
    ASSERT_FALSE(store->keptAside.empty());
    store->SetString("Hero", "{}");  // the game overwrites it afterwards
    store->Flush();

    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        copies += entry.path().filename().string().starts_with("store.db.broken-");
    EXPECT_EQ(copies, 1);
    fs::path copy = store->keptAside;
    store.reset();
    // The copy is given the store's normal file name in a folder of its own, so Open can read it
    // like any other store. It must hold the value from before the overwrite and also the key
    // nobody complained about.
    fs::create_directories(dir.path() / "other");
    fs::rename(copy, dir.path() / "other" / SqliteStore::kFileName);
    auto kept = SqliteStore::Open(dir.path() / "other");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetString("Hero"), "{broken");
    EXPECT_EQ(kept->GetInt("commune"), 4);

    MemoryStore memory;
    memory.NoteUnreadable("Hero", "bad");
    EXPECT_EQ(memory.keptAside, "") << "nothing on disk to copy";
    EXPECT_EQ(memory.unreadable.size(), 1u);
}

}  // namespace
