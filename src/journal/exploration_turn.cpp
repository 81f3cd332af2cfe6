/*
 * Plays one exploration turn, from a filled slider to a single outcome. EnterEvent empties the
 * slider, turns away an overloaded hero at no cost, then takes the turn's price through
 * ReduceParameteres, and goes on to DrawOutcome only if the inventory has a free slot. The cascade
 * tries loot, an enemy, a new location, a locked box and a special event, and falls back to an
 * ordinary text. A check is reached only when those before it failed, so reordering them changes
 * how often outcomes occur even with the same chances.
 */
#include <string>

#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "hero/matan.h"
#include "inventory/inventory.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/item_storage.h"
#include "items/weapon.h"
#include "journal/event_journal.h"
#include "journal/event_storage.h"
#include "journal/radio.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"
#include "ui/slider_controller.h"
#include "world/enemy.h"
#include "world/location.h"

// A turn's rolls come in a fixed order: the costs, the minutes, then the outcome checks one
// by one until one succeeds.

namespace {
// Rows 1 to 6 of the cascade: a find of one kind. Materials have no chance of their own and
// draw the consumables chance a second time.
struct LootRow {
    // Pointers to members: DrawOutcome applies them to the current location, the item storage and
    // the event storage, so a new kind of find needs only a new row.
    int Location::*chance;
    const char* sound;
    ItemMain* (ItemStorage::*drop)();
    EventStorage::TextList EventStorage::*openings;
};
const LootRow kLootRows[] = {
    {&Location::consumablesDropChance, "НашелРасходник", &ItemStorage::DropConsumable,
     &EventStorage::lootEventConsumables},
    {&Location::weaponDropChance, "НашелОружие", &ItemStorage::DropWeapons,
     &EventStorage::lootEventWeapons},
    {&Location::headDropChance, "НашелОружие", &ItemStorage::DropHead,
     &EventStorage::lootEventHead},
    {&Location::bodyDropChance, "НашелОружие", &ItemStorage::DropBody,
     &EventStorage::lootEventBody},
    {&Location::backpackDropChance, "НашелОружие", &ItemStorage::DropBackpack,
     &EventStorage::lootEventBackpack},
    {&Location::consumablesDropChance, "НашелРасходник", &ItemStorage::DropStuff,
     &EventStorage::lootEventStuff},
};

// Unlike the loot and enemy chances, these three are the same in every location.
constexpr int kNewLocationChance = 3;
constexpr int kLockedBoxChance = 4;
constexpr int kSpecialEventChance = 4;

// Emptied, and let go of, so holding on does not start another turn.
void EmptyHold(Slider& slider) {
    slider.SetValue(0);
    if (SliderController* hold = SliderController::Of(slider)) hold->touch = false;
}
}  // namespace

void EventJournal::EnterEvent(Slider& slider) {
    // Exactly 99 is not enough; 99.5 is.
    if (slider.Value() <= 99) return;
    Hero::Data& hero = Hero::data;
    // Done before the weight check, so a refused turn also needs a fresh hold instead of repeating
    // its message.
    EmptyHold(slider);
    // A load equal to maxWeight still passes. The check stands before the costs, so a refused hero
    // loses neither energy nor time.
    if (Inventory::weight > hero.maxWeight) {
        if (hero.messager) {
            hero.messager->SendStandartMessage(
                hero.Text("Перегруз", "Overweight"),
                hero.Text("Я не могу столько нести на себе. Нужно продать лишние вещи из рюкзака.",
                          "I can't carry so much. I should sell some unnecessary stuff in shop."));
        }
        return;
    }
    SoundManager::PlaySound("Монетки");
    ReduceParameteres();
    hero.GetTime(Matan::Rnd(30, 55));
    if (radio) radio->UseEnergy();
    // By now the costs and the time are spent, so a full backpack still uses up a turn. It rules
    // out the whole cascade, fights and special events included, not just loot.
    if (!inventory || inventory->FindEmptySlot() == -1) {
        WriteEvent(
            hero.Text("Я не хочу искать предметы, так как в моем рюкзаке нет места для "
                      "нового лута. Нужно освободить рюкзак.",
                      "I don't want to search items, as there is no space for a new loot "
                      "in my backpack. I need to clean my backpack."));
        return;
    }
    DrawOutcome();
}

void EventJournal::ReduceParameteres() {
    Hero::Data& hero = Hero::data;
    hero.EnergyControl(-4);
    hero.HungryControl(-Matan::Rnd(4, 6));
    hero.ThirstControl(-Matan::Rnd(4, 6));
    hero.RadsControl(Matan::Rnd(0, hero.currentLocation ? hero.currentLocation->radiation : 0));
    hero.commonDetails += Matan::Rnd(1, 4);
    hero.rareDetails += Matan::Rnd(0, 4);
    hero.rubles += Matan::Rnd(8, 14);
    OverloadIndicators();
    // Wear is rolled separately for each worn item, and an empty place makes no roll, so the
    // number of rolls in a turn depends on the equipment.
    if (hero.weapon) hero.weapon->DurabilityControl(-Matan::Rnd(1, 3));
    if (hero.body) hero.body->DurabilityControl(-Matan::Rnd(1, 3));
    if (hero.head) hero.head->DurabilityControl(-Matan::Rnd(1, 3));
    if (hero.backpack) hero.backpack->DurabilityControl(-Matan::Rnd(1, 3));
    hero.GetExperience(Matan::Rnd(8, 12));
}

void EventJournal::DrawOutcome() {
    const Location* here = Hero::data.currentLocation.get();
    // With no location the chance is 0. The enemy branch reads the location directly and so relies
    // on Fortune failing for 0.
    auto chance = [here](int Location::*field) { return here ? here->*field : 0; };
    for (const LootRow& row : kLootRows) {
        // A failed roll moves on to the next row; a success ends the turn even if the drop then
        // yields no item.
        if (!Matan::Fortune(chance(row.chance))) continue;
        SoundManager::PlaySound(row.sound);
        // Only a kind without a common template draws nothing; then there is nothing to tell.
        ItemMain* item = itemStorage ? ((*itemStorage).*row.drop)() : nullptr;
        if (item && eventStorage) {
            WriteEvent(PickText((*eventStorage).*row.openings) +
                       "<color=" + ItemStorage::SwitchQualityColorHex(*item) + ">[" + item->names +
                       "].</color>");
        }
        return;
    }
    if (Matan::Fortune(chance(&Location::enemyChance))) {
        const auto& enemies = here->enemyList;
        // Rnd must leave out its upper bound here, or the index could run past the list.
        if (const Enemy* enemy = enemies[Matan::Rnd(0, static_cast<int>(enemies.size()))].get())
            StartBattle(*enemy);
        return;
    }
    if (Matan::Fortune(kNewLocationChance)) {
        Hero::data.OpenNewLocation();
        return;
    }
    if (Matan::Fortune(kLockedBoxChance)) {
        OpenLock();
        return;
    }
    // The roll comes before the test for panels, so a success with no panels falls through to the
    // ordinary text. A success that picks an empty reference ends the turn without an entry.
    if (Matan::Fortune(kSpecialEventChance) && !specialEvent.empty()) {
        if (Node* panel = specialEvent[Matan::Rnd(0, static_cast<int>(specialEvent.size()))].get())
            OpenSpecialEvent(*panel);
        return;
    }
    if (eventStorage) WriteEvent(PickText(eventStorage->ordinaryEvent));
}
