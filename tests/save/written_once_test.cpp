#include "engine/store/memory_store.h"
#include "hero/hero_data.h"
#include "save/save_fixture.h"

namespace {

using WrittenOnceTest = SaveFixture;

// Unchanged keys are not written again, so the memory of what was written must not outlive
// the store it was written to: a store set in mid-play gets the whole state on the next tick.
TEST_F(WrittenOnceTest, AStoreSetInMidPlayGetsEveryStoredKeyOnTheNextTick) {
    Launch("English");
    MakeHero("Ann");
    ASSERT_EQ(scene().name, "MainScene");
    Hero::data.inventory->inventory[0]->Put(*Hero::data.weapon);
    Ticks(3);
    std::vector<std::string> keys = {"Hero", "Heroweapon", "Herohead", "Herobody", "Herobackpack"};
    for (const Ref<InventorySlot>& cell : Hero::data.inventory->inventory) {
        if (cell && cell->Item()) keys.push_back(cell->name);
    }
    ASSERT_EQ(keys.size(), 6u);
    std::vector<std::string> before;
    for (const std::string& key : keys)
        before.push_back(Store::Current().GetString(key, "(none)"));

    Store::SetCurrent(std::make_unique<MemoryStore>());
    Ticks(1);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(Store::Current().GetString(keys[i], "(none)"), before[i]) << keys[i];

    // And what changes later still reaches the new store on the very next tick.
    Hero::data.rubles += 7;
    Ticks(1);
    EXPECT_NE(
        Store::Current().GetString("Hero").find("\"rubles\":" + std::to_string(Hero::data.rubles)),
        std::string::npos);
}

}  // namespace
