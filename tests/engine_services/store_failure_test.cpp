/*
 * Puts the stores through failures of their surroundings: a second game on the same folder, a full
 * disk, a folder deleted while in use and values that cannot be parsed. FullDisk caps file sizes
 * for the whole process while it is in scope, so the nested blocks decide which steps run short of
 * space. Most tests then reopen the folder with a new SqliteStore, because only that shows what
 * reached the disk. The earlier store has to be destroyed first, since it holds the file's lock.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>

#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "engine_services/full_disk.h"
#include "engine_services/temp_dir.h"

namespace {

namespace fs = std::filesystem;

double SecondsOf(const std::function<void()>& run) {
    // The steady clock is not moved by changes to the system time.
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(StoreFailureTest, ASecondGameOnTheSameFolderFindsTheFirstAndRunsOnMemory) {
    TempDir dir;
    auto first = SqliteStore::Open(dir.path());
    ASSERT_TRUE(first);
    first->SetString("Hero", "first");
    first->Flush();

    std::string failure;
    bool inUse = false;
    // Open itself returns null and reports the lock through inUse; OpenStore below turns the same
    // situation into a memory store with a notice.
    EXPECT_FALSE(SqliteStore::Open(dir.path(), &failure, &inUse));
    EXPECT_TRUE(inUse) << failure;
    auto second = OpenStore(dir.path());
    EXPECT_EQ(dynamic_cast<SqliteStore*>(second.get()), nullptr);
    EXPECT_FALSE(second->Lasting());
    EXPECT_NE(second->notice.find("another copy of the game"), std::string::npos);
    EXPECT_NE(second->notice.find("другой копией игры"), std::string::npos);
    second->SetString("Hero", "second");
    // Destroying the second store must leave the first one's file alone, which the next check
    // confirms.
    second.reset();
    EXPECT_EQ(first->GetString("Hero"), "first") << "the two do not merge their writes";

    first.reset();  // the lock goes with the first game
    auto later = SqliteStore::Open(dir.path());
    ASSERT_TRUE(later);
    EXPECT_EQ(later->GetString("Hero"), "first");
}

TEST(StoreFailureTest, ACloseThatCannotWriteSaysSo) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    store->SetString("Hero", "kept");
    // With room the close succeeds, so the later false comes from the limit. The store still takes
    // values after a Close.
    EXPECT_TRUE(store->Close());
    // The cap is the size of the largest file, so the value of 1048576 bytes set next cannot fit.
    FullDisk full(FullDisk::LargestIn(dir.path()));
    store->SetString("Hero", std::string(1 << 20, 'l'));
    EXPECT_FALSE(store->Close()) << "after waiting a little";
    EXPECT_TRUE(MemoryStore().Close()) << "a store in memory has nothing it failed to keep";
}

// The first open of a save on a full disk once moved the good save aside for ever.
TEST(StoreFailureTest, AFullDiskAtLaunchLeavesTheSaveWhereItIsForALaterStart) {
    // With 0 no byte can be written; with 3 a write may leave a three-byte stub before it fails.
    for (rlim_t room : {rlim_t{0}, rlim_t{3}}) {
        TempDir dir;
        {
            // The block ends this store before the disk fills, so the 5000 bytes are written and
            // the lock is released.
            auto store = SqliteStore::Open(dir.path());
            store->SetString("Hero", std::string(5000, 'h'));
        }
        {
            // Declared before the store and so destroyed after it: the store's last attempt to
            // write also meets the full disk, and the 9000 bytes cannot slip in.
            FullDisk full(room);
            auto store = OpenStore(dir.path());
            // Both outcomes are accepted: a store that reads but reports Failing, or a memory
            // store whose notice says the save was left alone.
            if (dynamic_cast<SqliteStore*>(store.get())) {
                EXPECT_EQ(store->GetString("Hero").size(), 5000u) << room;
                store->SetString("Hero", std::string(9000, 'n'));
                store->Flush();
                EXPECT_TRUE(store->Failing()) << room;
            } else {
                EXPECT_NE(store->notice.find("left as it is"), std::string::npos) << store->notice;
            }
        }
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_FALSE(entry.path().filename().string().starts_with("store.db.broken-"))
                << entry.path();
        auto later = SqliteStore::Open(dir.path());
        ASSERT_TRUE(later);
        EXPECT_EQ(later->GetString("Hero").size(), 5000u) << "space is back: the hero is there";
        EXPECT_TRUE(later->notice.empty()) << later->notice;
    }
}

// On a full disk the very first start makes no file that a later start would take for a
// damaged save.
TEST(StoreFailureTest, AFirstStartOnAFullDiskLeavesNothingBehind) {
    TempDir dir;
    {
        // Outlives the store in this block, so nothing can be written at the store's destruction
        // either.
        FullDisk full(0);
        auto store = OpenStore(dir.path());
        EXPECT_FALSE(store->notice.empty());
    }
    auto later = SqliteStore::Open(dir.path());
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->notice.empty()) << later->notice;
}

TEST(StoreFailureTest, AFullDiskFailsTheBatchAndItIsWrittenWhenThereIsRoomAgain) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    store->SetString("small", "1");
    store->Flush();
    bool failed = false;
    {
        FullDisk full(FullDisk::LargestIn(dir.path()));  // no file may grow from here on
        store->SetString("big", std::string(1 << 20, 'b'));
        // A wait on the medium would freeze the frame loop on every tick.
        EXPECT_LT(SecondsOf([&] { store->Flush(); }), 1.0);
        // Taken while the disk is full, because the next successful Flush clears it.
        failed = store->Failing();
    }
    EXPECT_TRUE(failed);

    // Nothing is set again: the failed batch is still pending and this call writes it.
    store->Flush();
    EXPECT_FALSE(store->Failing());
    store.reset();
    EXPECT_EQ(SqliteStore::Open(dir.path())->GetString("big").size(), 1u << 20);
}

// Noticed even at a quit with nothing new to write, which once exited 0 with the save gone.
TEST(StoreFailureTest, AFolderGoneFromUnderTheStoreIsMadeAgainWithEverythingInIt) {
    // With true a Flush discovers the loss; with false nothing is pending and Close has to
    // discover it.
    for (bool writeAfter : {true, false}) {
        TempDir parent;
        fs::path dir = parent.path() / "saves";
        auto store = SqliteStore::Open(dir);
        ASSERT_TRUE(store);
        store->SetString("Hero", "before");
        store->SetInt("commune", 4);
        store->Flush();
        // On Linux an open file stays writable after it is unlinked, so writes alone would not
        // reveal that the folder is gone.
        fs::remove_all(dir);
        if (writeAfter) {
            store->SetString("Hero", "after");
            store->Flush();
            EXPECT_EQ(store->remade, 1);
            EXPECT_FALSE(store->Failing());
        }
        EXPECT_TRUE(store->Close()) << writeAfter;
        // Still one in both runs: a Close after a Flush that already rebuilt the folder does not
        // rebuild it again.
        EXPECT_EQ(store->remade, 1) << writeAfter;
        store.reset();
        auto reopened = SqliteStore::Open(dir);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->GetString("Hero"), writeAfter ? "after" : "before");
        // commune was not set after the removal, so the rebuilt file must hold old values as well
        // as pending ones.
        EXPECT_EQ(reopened->GetInt("commune"), 4) << writeAfter;
    }
}

TEST(StoreFailureTest, AnUnreadableValueKeepsACopyOfTheWholeStoreOnce) {
    TempDir dir;
    auto store = SqliteStore::Open(dir.path());
    ASSERT_TRUE(store);
    store->SetString("Hero", "{broken");
    store->SetInt("commune", 4);
    store->Flush();
    store->NoteUnreadable("Hero", "not a JSON object");
    // The same key and reason again adds no entry. The Slot3 note does add one, but no second copy
    // of the file.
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
    fs::create_directories(dir.path() / "other");
    // Open takes a folder and looks for kFileName in it, so the copy is given that name. Only this
    // one file is moved, so the copy must be complete without a -wal file beside it.
    fs::rename(copy, dir.path() / "other" / SqliteStore::kFileName);
    auto kept = SqliteStore::Open(dir.path() / "other");
    ASSERT_TRUE(kept);
    // The copy was made before the overwrite, so it holds the broken text and not "{}".
    EXPECT_EQ(kept->GetString("Hero"), "{broken");
    EXPECT_EQ(kept->GetInt("commune"), 4);

    MemoryStore memory;
    memory.NoteUnreadable("Hero", "bad");
    EXPECT_EQ(memory.keptAside, "") << "nothing on disk to copy";
    EXPECT_EQ(memory.unreadable.size(), 1u);
}

}  // namespace
