#include "engine/store/memory_store.h"
#include "hero/hero_data.h"
#include "items/weapon.h"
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

// A tick stores an item again only after a rule marked it changed, so every rule that
// changes a stored field must mark it: what is stored after each is the item as it is.
TEST_F(WrittenOnceTest, EveryRuleThatChangesAnItemIsStoredOnTheNextTick) {
    Launch("English");
    MakeHero("Ann");
    ASSERT_EQ(scene().name, "MainScene");
    InventorySlot& cell = *Hero::data.inventory->inventory[0];
    cell.Put(*Hero::data.weapon);
    Ticks(1);
    auto* carried = dynamic_cast<Weapon*>(cell.Item());
    Weapon* worn = Hero::data.weapon.get();
    ASSERT_TRUE(carried && worn);
    Hero::data.commonDetails = Hero::data.rareDetails = 1000;
    struct Case {
        const char* rule;
        void (*apply)(Weapon&);
    };
    const Case cases[] = {
        {"wear", [](Weapon& weapon) { weapon.DurabilityControl(-7); }},
        {"repair", [](Weapon& weapon) { weapon.Repair(); }},
        {"texts in another language",
         [](Weapon& weapon) {
             Hero::data.language = "RUS";
             weapon.ComposeDescription();
             Hero::data.language = "ENG";
         }},
        {"a trade's price", [](Weapon& weapon) { weapon.FillTradeMessage(false); }},
    };
    for (const Case& c : cases) {
        for (auto [key, item] :
             {std::pair{cell.name, carried}, std::pair{std::string("Heroweapon"), worn}}) {
            std::string before = item->ToJson();
            c.apply(*item);
            ASSERT_NE(item->ToJson(), before) << c.rule << " changed nothing to store";
            Ticks(1);
            EXPECT_EQ(Store::Current().GetString(key), item->ToJson()) << c.rule << ", " << key;
        }
    }
}

}  // namespace
