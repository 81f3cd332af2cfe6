/*
 * Measures what saving the game costs per tick, in three cases: nothing changed, one value
 * changed, and every key written regardless. The first two share a fixture that puts an SQLite
 * store in a temporary directory, loads the main screen, fills the inventory and then runs the
 * hero object's tick followed by a flush. The third uses the same fixture for its data but writes
 * straight to a second database through the SQLite API. The current store and Hero::data are
 * global, so the fixture replaces them on the way in and out.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "content/content.h"
#include "engine/engine.h"
#include "engine/store/memory_store.h"
#include "engine/store/sqlite_store.h"
#include "hero/hero.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/item_templates.h"
#include "items/weapon.h"
#include "screens/screens.h"
#include "tests/engine_services/temp_dir.h"

namespace {

// The main screen on a store on disk, with the hero record, four worn items and every one of
// the 30 cells full; what each tick stores is measured, as the hero object does it.
class SavedGame {
public:
    SavedGame() {
        std::vector<std::string> problems;
        ok = content::Load(content::DefaultDir(), problems);
        if (!ok) return;
        auto store = SqliteStore::Open(dir.path());
        ok = store != nullptr;
        if (!ok) return;
        // The store is swapped and Hero::data reset before the scene loads, so the screen does not
        // start on what an earlier benchmark left behind.
        Store::SetCurrent(std::move(store));
        Hero::data = Hero::Data{};
        Store::Current().SetString("Hero", "{}");
        RegisterScreens(engine);
        engine.LoadSceneNow("MainScene");
        const ItemTemplates& templates = ItemTemplates::Current();
        const std::vector<std::unique_ptr<ItemMain>>* lists[] = {
            &templates.weapons,  &templates.head,  &templates.body,
            &templates.backpack, &templates.stuff, &templates.consumables};
        // Deals the six item lists out in turn: cell 7 takes list 7 % 6 = 1, the head items, and
        // entry 7 % size within it. The size is a divisor, so each of the six lists needs at least
        // one item.
        for (int i = 0; i < kInventoryCellCount; ++i) {
            const auto& list = *lists[i % 6];
            Hero::data.inventory->inventory[i]->Put(*list[static_cast<size_t>(i) % list.size()]);
        }
        for (int i = 0; i < 3; ++i)
            engine.StepTick(clock);
        hero = engine.ActiveScene()->Find<Hero>("Hero");
    }
    // Runs after a failed setup too, since the constructor returns early rather than throwing. The
    // body runs before the members are destroyed, so the store on disk stops being the current one
    // while its directory still exists.
    ~SavedGame() {
        Store::SetCurrent(std::make_unique<MemoryStore>());
        Hero::data = Hero::Data{};
    }
    // One tick's save: the hero object's tick and the store's flush after it.
    void Tick() {
        hero->OnFixedTick();
        Store::Current().Flush();
    }

    // When this is false the setup stopped early and `hero` is still null, so callers check it
    // before the first Tick().
    bool ok = false;
    TempDir dir;
    VirtualClock clock;
    Engine engine{clock};
    Hero* hero = nullptr;
};

// The hero object's tick on the saved game, `change` run before each; heap allocations per
// iteration beside the time.
void SaveTicks(benchmark::State& state, void (*change)()) {
    SavedGame game;
    if (!game.ok) return state.SkipWithError("no game");
    // Read after the game is built, so loading the content and the screen is not counted.
    int64_t before = AllocationCount();
    for (auto _ : state) {
        change();
        game.Tick();
    }
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_SaveTickUnchanged(benchmark::State& state) {
    SaveTicks(state, [] {});
}
BENCHMARK(BM_SaveTickUnchanged);

void BM_SaveTickOneValueChanged(benchmark::State& state) {
    // Each pass leaves the hero's data different from what the previous tick saw, while the cells
    // and worn items stay as they were.
    SaveTicks(state, [] { ++Hero::data.rubles; });
}
BENCHMARK(BM_SaveTickOneValueChanged);

// The design's tick done literally: every key serialised and committed, changed or not.
void BM_SaveTickNaive(benchmark::State& state) {
    SavedGame game;
    if (!game.ok) return state.SkipWithError("no game");
    TempDir naiveDir;
    sqlite3* db = nullptr;
    sqlite3_open((naiveDir.path() / "naive.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE entries (key "
                 "TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries (key, value) VALUES (?, ?)", -1, &upsert,
                       nullptr);
    auto put = [&](const std::string& key, const std::string& value) {
        // A statement that has been stepped must be reset before SQLite accepts new bindings. On
        // the first call the reset does nothing.
        sqlite3_reset(upsert);
        // SQLITE_TRANSIENT has SQLite copy the bytes, so the binding does not depend on the
        // caller's temporary strings.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT);
        sqlite3_step(upsert);
    };
    const Hero::Data& hero = Hero::data;
    for (auto _ : state) {
        // One transaction covers the whole tick: 30 cells, the hero record and four worn items
        // make 35 upserts and a single commit.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const Ref<InventorySlot>& cell : hero.inventory->inventory)
            put(cell->name, cell->Item()->ToJson());
        hero.inventory->CalculateInventoryWeight();
        put("Hero", WriteJson(hero));
        put("Heroweapon", hero.weapon->ToJson());
        put("Herohead", hero.head->ToJson());
        put("Herobody", hero.body->ToJson());
        put("Herobackpack", hero.backpack->ToJson());
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_SaveTickNaive);

}  // namespace
