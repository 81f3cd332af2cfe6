/*
 * Fills the hero's record, equipment, cells and location with recognisable values, restarts the
 * game over the same store and compares what comes back, largely as JSON text. The later tests
 * look at the store itself: which keys a tick writes or removes, how a half-finished move is held
 * back and that an idle game writes nothing. SetUp() stores a default hero before launching, so no
 * hero has to be made on screen. Changes reach the store on a tick, so one must pass before the
 * store is read or the game restarted.
 */
#include "hero/hero_data.h"
#include "items/consumables.h"
#include "items/stuff.h"
#include "save/save_fixture.h"
#include "world/location.h"
#include "world/map.h"

namespace {

class RoundTripTest : public SaveFixture {
protected:
    void SetUp() override {
        Store::Current().SetString("Hero", WriteJson(Hero::Data{}));
        Launch("Russian");
        ASSERT_EQ(scene().name, "MainScene");
    }
    // The game after a restart, in the same language, its inventory shown.
    void Restart() {
        // Relaunch() resets Hero::data, so a change not yet stored by a tick would be lost here.
        Ticks(1);
        Relaunch();
        Launch("Russian");
        ButtonAt("Tabs/InventoryTab").Click();
        Ticks(1);
    }
};

TEST_F(RoundTripTest, EveryStoredFieldOfTheRecordComesBack) {
    Hero::Data& hero = Hero::data;
    int next = 3;
    // Gives each int field a value from 1 to 9, neighbours differing: next = 3 gives 4, 8 gives 9,
    // 9 gives 1. None is left at zero, and an int field added to VisitFields later is covered
    // without touching this test.
    VisitFields(hero, [&](std::string_view, auto& member) {
        using Member = std::remove_cvref_t<decltype(member)>;
        if constexpr (std::is_same_v<Member, int>) member = next++ % 9 + 1;
    });
    // Set after the sweep, which would overwrite the ints: health has to fit its maximum (90 of
    // 140), as does energy (110 of 120). The texts, lists and time are not ints, so the sweep
    // skips them.
    hero.maxHealth = 140;
    hero.health = 90;
    hero.maxEnergy = 120;
    hero.energy = 110;
    hero.maxWeight = 61;
    hero.rubles = 123456;
    hero.traderRubles = 999;
    hero.rads = 47;
    hero.craftLevel = 3;
    hero.effects = {"болезнь", "бодрость"};
    hero.locationList = {true, true, false, true};
    hero.redCommitte = -40;
    // The quotes and angle brackets must survive being written into JSON and read back.
    hero.player_name = "Мирон \"Ржавый\" <b>";
    hero.player_skin = "Герой4";
    hero.player_proff = "Служил";
    hero.time = {12, 23, 59};
    hero.language = "ENG";
    // Kept as text because hero refers to Hero::data itself, which the restart overwrites.
    std::string stored = WriteJson(hero);

    Restart();
    EXPECT_EQ(WriteJson(Hero::data), stored);
    EXPECT_EQ(Hero::data.language, "RUS") << "the language is chosen, never stored";
    EXPECT_TRUE(PopupTitles().empty());
}

TEST_F(RoundTripTest, WornAndCarriedItemsOfEveryKindComeBack) {
    // Not the start weapon, so a restart that merely handed out the default equipment would be
    // noticed.
    auto& weapon = Carried<Weapon>(Other(templates().weapons, templates().startWeapon.get()), 0);
    weapon.durability = 41;
    weapon.sellPrice = 12;
    Hero::data.ChangeEquipment(weapon);
    // The replaced weapon reaches its cell only after a short delay; these ticks let it land
    // before the cells are recorded.
    Ticks(3);
    Hero::data.head->durability = 17;
    // Zero is the edge case: a worn-out item must come back worn out, not with its template's
    // durability.
    Hero::data.body->durability = 0;
    Hero::data.backpack->durability = 99;
    // Every kind in a cell, one of them a bag with fields of its own.
    const std::vector<std::unique_ptr<ItemMain>>* lists[] = {
        &templates().weapons,  &templates().head,  &templates().body,
        &templates().backpack, &templates().stuff, &templates().consumables};
    // Cells 10 to 15 take one item from each list in order, so the backpack, lists[3], lands in
    // cell 13, which the cast below relies on.
    for (int i = 0; i < 6; ++i)
        Cell(10 + i).Put(*lists[i]->back());
    auto& bag = static_cast<Backpack&>(*InCell(13));
    bag.slotsCount = 7;
    bag.durability = 12;
    // As the restored items' creation steps will.
    for (ItemMain* item :
         std::initializer_list<ItemMain*>{Hero::data.weapon.get(), Hero::data.head.get(),
                                          Hero::data.body.get(), Hero::data.backpack.get()})
        item->ComposeDescription();
    for (int i = 0; i < kInventoryCellCount; ++i) {
        if (InCell(i)) InCell(i)->ComposeDescription();
    }
    // Brings Inventory::weight up to date with the cells filled above before it is read as the
    // expected value.
    Ticks(1);
    std::string worn[] = {Hero::data.weapon->ToJson(), Hero::data.head->ToJson(),
                          Hero::data.body->ToJson(), Hero::data.backpack->ToJson()};
    std::vector<std::string> carried;
    // An empty cell is recorded as "", so an item turning up where none was also fails the
    // comparison.
    for (int i = 0; i < kInventoryCellCount; ++i)
        carried.push_back(InCell(i) ? InCell(i)->ToJson() : "");
    int weight = Inventory::weight;

    Restart();
    EXPECT_EQ(Hero::data.weapon->ToJson(), worn[0]);
    EXPECT_EQ(Hero::data.head->ToJson(), worn[1]);
    EXPECT_EQ(Hero::data.body->ToJson(), worn[2]);
    EXPECT_EQ(Hero::data.backpack->ToJson(), worn[3]);
    for (int i = 0; i < kInventoryCellCount; ++i)
        EXPECT_EQ(InCell(i) ? InCell(i)->ToJson() : "", carried[i]) << "Slot" << i;
    auto* restoredBag = dynamic_cast<Backpack*>(InCell(13));
    ASSERT_NE(restoredBag, nullptr) << "a \"bag\" text is a Backpack again";
    EXPECT_EQ(restoredBag->slotsCount, 7);
    EXPECT_EQ(restoredBag->durability, 12);
    EXPECT_EQ(restoredBag->sprite.path, "Image/Рюкзаки/" + restoredBag->nameRus);
    EXPECT_EQ(Inventory::weight, weight) << "the weight is right from the start";
    // Relaunch() sets the weight to 0, so two equal zeros would prove nothing.
    EXPECT_GT(weight, 0);
    EXPECT_TRUE(PopupTitles().empty());
}

TEST_F(RoundTripTest, TheCurrentLocationAndItsSharesComeBack) {
    EXPECT_EQ(Hero::data.currentLocation.get(), Hero::data.map->locationList[0].get());
    EXPECT_EQ(Hero::data.map->locationList[4]->names, Hero::data.map->locationList[4]->nameRus)
        << "the start-up names the map's locations";
    Location& place = *Hero::data.map->locationList[4];
    // The pointer and the number are set together and mean the same map entry; the three shares
    // below add up to 100 (11 + 22 + 67).
    Hero::data.currentLocation = place;
    Hero::data.currentLocationNum = 4;
    place.redCommitte = 11;
    place.consignment = 22;
    place.commune = 67;
    Ticks(1);
    EXPECT_EQ(Store::Current().GetInt("commune"), 67);

    Restart();
    Location* restored = Hero::data.currentLocation.get();
    // Compares addresses: the current location must be the map's own object, not a copy with equal
    // values.
    ASSERT_EQ(restored, Hero::data.map->locationList[4].get());
    EXPECT_EQ(restored->redCommitte, 11);
    EXPECT_EQ(restored->consignment, 22);
    EXPECT_EQ(restored->commune, 67);
}

TEST_F(RoundTripTest, AnEmptiedCellsKeyIsGoneAfterTheNextTick) {
    Cell(2).Put(*templates().stuff.front());
    Ticks(1);
    EXPECT_TRUE(Store::Current().HasKey("Slot2"));
    EXPECT_EQ(Store::Current().GetString("Slot2"), InCell(2)->ToJson());
    Cell(2).Empty();
    Ticks(1);
    // The key itself must go, or the removed item would still be in the store for the next launch.
    EXPECT_FALSE(Store::Current().HasKey("Slot2"));
}

TEST_F(RoundTripTest, UsedAndDismantledItemsStayGoneAndTheWeightFollows) {
    const ItemMain* food = nullptr;
    for (const auto& item : templates().consumables)
        food = food ? food : item.get();
    Cell(0).Put(*food);
    Cell(1).Put(*templates().stuff.front());
    Ticks(1);
    int loaded = Inventory::weight;
    // Both weights are read now because Use() and Demount() take the items out of their cells.
    int foodWeight = InCell(0)->weight;
    int stuffWeight = InCell(1)->weight;

    InCell(0)->Use();
    static_cast<Stuff*>(InCell(1))->Demount();
    Ticks(1);
    EXPECT_EQ(Inventory::weight, loaded - foodWeight - stuffWeight) << "not stale after use";

    Restart();
    EXPECT_EQ(InCell(0), nullptr) << "a used item does not come back";
    EXPECT_EQ(InCell(1), nullptr) << "a dismantled one neither";
    EXPECT_EQ(Inventory::weight, loaded - foodWeight - stuffWeight);
}

TEST_F(RoundTripTest, AnItemOnItsWayIntoACellIsStoredOnlyOnceItLands) {
    Cell(0).Put(Other(templates().weapons, templates().startWeapon.get()));
    Ticks(1);
    std::vector<StoreEntry> before = Store::Current().All();
    // Until the old weapon lands it is neither worn nor carried, so a state stored now would lose
    // it if the game quit. That is why even the finished changes, the new weapon and the added
    // item, have to wait.
    Hero::data.ChangeEquipment(static_cast<Weapon&>(*InCell(0)));
    // Showing the inventory again and another add would store the state too.
    ButtonAt("Tabs/MapTab").Click();
    ButtonAt("Tabs/InventoryTab").Click();
    inventory().AddItem(*templates().stuff.front());
    Ticks(1);  // the old weapon waits 0.03 s for the freed cell: in no holder yet
    EXPECT_TRUE(Store::Current().All() == before) << "the last whole state stays stored";
    Ticks(3);
    // The added item took the freed cell 0 first, so the old weapon went to cell 1.
    ASSERT_NE(InCell(1), nullptr);
    EXPECT_EQ(InCell(1)->nameRus, templates().startWeapon->nameRus);
    EXPECT_EQ(Store::Current().GetString("Slot1"), InCell(1)->ToJson());
    EXPECT_EQ(Store::Current().GetString("Slot0"), InCell(0)->ToJson()) << "the added one";
    EXPECT_EQ(Store::Current().GetString("Heroweapon"), Hero::data.weapon->ToJson());
}

// Something on the screen that, in a fixed tick, finds an item and is paid, as an
// exploration turn does.
class TurnInATick : public Node {
    ASHEN_NODE(TurnInATick, "node")
public:
    // The template to hand out on the next fixed tick; null means there is nothing to do.
    const ItemMain* found = nullptr;
    using Node::Node;
    // The item comes before the pay, so a write made as soon as the item is added would miss the
    // 10 rubles. Clearing found keeps later ticks from paying again.
    void OnFixedTick() override {
        if (!found) return;
        Hero::data.inventory->AddItem(*found);
        Hero::data.rubles += 10;
        found = nullptr;
    }
};

TEST_F(RoundTripTest, WhatATickDoesIsStoredWholeInThatTicksBatch) {
    // Under the tab bar, so it ticks before the hero object, as every panel does.
    auto& turn = scene().Find("Tabs")->Add<TurnInATick>("Turn");
    turn.found = templates().stuff.front().get();
    // A single tick has to store both: 510 is the default record's 500 rubles plus the 10 paid.
    Ticks(1);
    EXPECT_TRUE(Store::Current().HasKey("Slot0"));
    EXPECT_NE(Store::Current().GetString("Hero").find("\"rubles\":510"), std::string::npos)
        << "the pay is in the same batch as the item";
}

TEST_F(RoundTripTest, NothingIsWrittenWhileThePlayerDoesNothing) {
    // Lets the writes that follow a launch finish, so they are not counted below.
    Ticks(5);
    auto& store = static_cast<SqliteStore&>(Store::Current());
    int64_t before = store.TotalChanges();
    Ticks(200);
    EXPECT_EQ(store.TotalChanges(), before);
    // The rubles are part of the JSON under "Hero", so this touches that one row and the count
    // rises by 1.
    Hero::data.rubles += 1;
    Ticks(1);
    EXPECT_EQ(store.TotalChanges(), before + 1) << "one changed value, one row";
}

}  // namespace
