/*
 * Forks child processes that write batches to an on-disk store, kills them with SIGKILL, then
 * reopens the folder in the parent to see what survived. A batch stamps one generation number into
 * all its keys, so a torn batch shows up as more than one distinct generation. One test stops the
 * child inside the transaction through a hook, the other kills it after a random delay.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"

namespace {

constexpr int kKeys = 200;

std::string Key(int i) {
    return "cell" + std::to_string(i);
}

// Writes generation g into every key as one batch.
void WriteGeneration(Store& store, int generation) {
    for (int i = 0; i < kKeys; ++i) {
        store.SetString(Key(i), "generation " + std::to_string(generation) + std::string(64, '.'));
    }
    store.SetInt("generation", generation);
}

// The generations seen across all keys: one means a whole batch, more means a mix.
std::set<std::string> GenerationsOnDisk(const std::filesystem::path& dir) {
    auto store = SqliteStore::Open(dir);
    std::set<std::string> seen;
    for (int i = 0; i < kKeys; ++i) {
        // The fallback stands for an empty store, so a child killed before its first commit gives
        // the single value "generation 0".
        std::string value = store->GetString(Key(i), "generation 0");
        seen.insert(value.substr(0, value.find('.')));
    }
    seen.insert("generation " + std::to_string(store->GetInt("generation", 0)));
    return seen;
}

// SIGKILL lets no flush or destructor run in the child. Waiting for its end also ensures its file
// locks are gone before the parent reopens the store.
void Reap(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

TEST(StoreCrashTest, KilledBeforeCommitLeavesTheOldBatch) {
    TempDir dir;
    {
        auto store = SqliteStore::Open(dir.path());
        WriteGeneration(*store, 1);
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteStore::Open(dir.path());
        store->insideTransaction = [&] {
            char byte = 'w';
            (void)!write(ready[1], &byte, 1);
            pause();  // every row of the batch is written but not committed
        };
        WriteGeneration(*store, 2);
        store->Flush();
        // Leaves without returning into the test, where the child's copy of TempDir would delete
        // the folder the parent still reads.
        _exit(1);
    }
    char byte = 0;
    // Blocks until the child reports from inside its transaction, so the kill cannot land earlier.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    Reap(child);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(GenerationsOnDisk(dir.path()), (std::set<std::string>{"generation 1"}));
}

TEST(StoreCrashTest, KilledAtAnyMomentLeavesOneWholeBatch) {
    // The fixed seed repeats the delays, though scheduling still varies where a kill lands.
    std::mt19937 delays(12345);
    for (int round = 0; round < 25; ++round) {
        TempDir dir;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = SqliteStore::Open(dir.path());
            for (int generation = 1;; ++generation) {
                WriteGeneration(*store, generation);
                store->Flush();
            }
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution(2000, 40000)(delays)));
        Reap(child);
        auto seen = GenerationsOnDisk(dir.path());
        ASSERT_EQ(seen.size(), 1u)
            << "round " << round << ": " << *seen.begin() << " and " << *seen.rbegin();
    }
}

}  // namespace
