/*
 * Times the SQLite store alone, without the engine, on a batch of 20 keys set and then flushed.
 * Both benchmarks run the same loop and differ only in whether the values change between passes,
 * which separates the cost of noticing no change from the cost of writing.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/sqlite_store.h"

namespace {

// One tick's worth of state: 20 keys, about 10 KB of JSON in all.
constexpr int kKeys = 20;
constexpr size_t kValueBytes = 500;

// Pads the JSON to exactly kValueBytes, however many digits the numbers have. Key 5 at generation
// 0 gives a 32-byte start, so 466 x's and the two closing characters make 500.
std::string Value(int key, int64_t generation) {
    std::string json = "{\"key\":" + std::to_string(key) +
                       ",\"generation\":" + std::to_string(generation) + ",\"text\":\"";
    json.append(kValueBytes - json.size() - 2, 'x');
    return json + "\"}";
}

class TempStoreDir {
public:
    TempStoreDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ashen-bench-XXXXXX");
        path = mkdtemp(pattern.data());
    }
    ~TempStoreDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

// Writes the tick's keys and flushes, as the hero object does on every fixed tick.
void TickBatch(benchmark::State& state, bool changed) {
    TempStoreDir dir;
    auto store = SqliteStore::Open(dir.path);
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i)
        keys.push_back("Слот" + std::to_string(i));
    int64_t generation = 0;
    for (int i = 0; i < kKeys; ++i)
        store->SetString(keys[static_cast<size_t>(i)], Value(i, generation));
    // Stores generation 0 before timing, so the unchanged case repeats values already written.
    store->Flush();
    for (auto _ : state) {
        if (changed) ++generation;
        for (int i = 0; i < kKeys; ++i)
            store->SetString(keys[static_cast<size_t>(i)], Value(i, generation));
        store->Flush();
    }
    state.SetBytesProcessed(state.iterations() * kKeys * static_cast<int64_t>(kValueBytes));
}

void BM_StoreTickNothingChanged(benchmark::State& state) {
    TickBatch(state, false);
}
void BM_StoreTickEverythingChanged(benchmark::State& state) {
    TickBatch(state, true);
}

BENCHMARK(BM_StoreTickNothingChanged);
BENCHMARK(BM_StoreTickEverythingChanged);

}  // namespace
