/*
 * Keeps the trader's offers, their stored copy and the purse labels in step. Offers come either
 * from LoadGoods, which restores the stored names, or from RandomiseAssortment, which draws new
 * ones and saves them; stocked_ tells OnStart whether a draw is still needed. OnFixedTick compares
 * the slots with storedGoods_ and saves again when one differs. The index of a slot ties together
 * its node, its catalogue list and its stored name, so all three must keep the same order.
 */
#include "trade/trader.h"

#include <algorithm>

#include "engine/json/stored_record.h"
#include "engine/store/store.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "hero/matan.h"
#include "items/item_main.h"
#include "items/item_storage.h"
#include "trade/trader_slot.h"
#include "ui/cover.h"

namespace {
constexpr int kFirstClosedHour = 23;
constexpr int kFirstOpenHour = 8;

// The catalogue list each slot draws from, in slot order.
using KindList = std::vector<Ref<ItemMain>> ItemStorage::*;
// Reordering this table changes which templates a slot can draw and also which stored names
// LoadGoods accepts for it.
const KindList kSlotKinds[Trader::kSlotCount] = {
    &ItemStorage::consumables, &ItemStorage::consumables, &ItemStorage::consumables,
    &ItemStorage::consumables, &ItemStorage::consumables, &ItemStorage::weapons,
    &ItemStorage::body,        &ItemStorage::head,        &ItemStorage::backpack,
    &ItemStorage::stuff,
};

// Each offer by its item's Russian name; "" where the slot was bought empty.
struct StoredGoods {
    std::vector<std::string> goods;
    static constexpr auto Fields() { return std::tuple{JsonField{"goods", &StoredGoods::goods}}; }
};

// Gives the first template with that Russian name, or null; the search stays within one kind, so a
// weapon's name stored for a helmet slot is not found.
const ItemMain* TemplateNamed(const std::vector<Ref<ItemMain>>& list, const std::string& name) {
    for (const Ref<ItemMain>& item : list) {
        if (item && item->nameRus == name) return item.get();
    }
    return nullptr;
}

// The caller keeps shown between ticks, so the text is built only when the amount changes. It
// starts at -1, which lets a purse of 0 be written the first time.
void ShowRubles(const Ref<Label>& label, int rubles, int& shown) {
    if (!label || shown == rubles) return;
    shown = rubles;
    label->SetText(std::to_string(rubles) + "₽");
}
}  // namespace

bool Trader::ClosedAt(int hour) {
    // The closed span crosses midnight, so the two tests are joined with "or": 23 and 7 are
    // closed, 8 and 22 are open.
    return hour >= kFirstClosedHour || hour < kFirstOpenHour;
}

void Trader::RandomiseAssortment() {
    for (const Ref<TraderSlot>& slot : randomItemTraderSlot) {
        if (slot && slot->item) Destroy(slot->item.get());
    }
    if (!itemStorage) return;
    for (size_t i = 0; i < randomItemTraderSlot.size() && i < kSlotCount; ++i) {
        TraderSlot* slot = randomItemTraderSlot[i].get();
        const std::vector<Ref<ItemMain>>& list = (*itemStorage).*kSlotKinds[i];
        if (!slot || list.empty()) continue;
        // Every template of the kind is as likely as any other, whatever its quality.
        const Ref<ItemMain>& drawn = list[Matan::Rnd(0, static_cast<int>(list.size()))];
        if (drawn) slot->Offer(*drawn);
    }
    SaveGoods();
}

void Trader::SaveGoods() {
    stocked_ = true;
    StoredGoods stored;
    for (size_t i = 0; i < randomItemTraderSlot.size() && i < kSlotCount; ++i) {
        const TraderSlot* slot = randomItemTraderSlot[i].get();
        const ItemMain* offered = slot ? slot->Item() : nullptr;
        // Remembered only to be compared with the slot's offer in OnFixedTick; the pointer is not
        // followed.
        storedGoods_[i] = offered;
        // An empty slot still takes an entry, so that entry i keeps meaning slot i when the list
        // is read back.
        stored.goods.push_back(offered ? offered->nameRus : "");
    }
    Store::Current().SetString(kStoredKey, WriteJson(stored));
}

// Works in two passes: everything is checked and looked up first, and the slots are touched only
// when no problem was found, so a bad record leaves the present offers alone.
bool Trader::LoadGoods() {
    Store& store = Store::Current();
    // Having nothing stored is not a problem to report; OnStart will draw the first goods.
    if (!store.HasKey(kStoredKey) || !itemStorage) return false;
    StoredGoods stored;
    std::vector<std::string> problems;
    if (!store.HoldsString(kStoredKey)) {
        problems.push_back("not a text");
    } else if (ReadStoredRecord(stored, store.GetString(kStoredKey), {}, problems) &&
               stored.goods.size() != randomItemTraderSlot.size()) {
        // With equal sizes, each index into found is also a valid index into randomItemTraderSlot
        // below.
        problems.push_back("goods is not one per slot");
    }
    std::vector<const ItemMain*> found;
    for (size_t i = 0; problems.empty() && i < stored.goods.size() && i < kSlotCount; ++i) {
        const std::string& offered = stored.goods[i];
        const ItemMain* item = TemplateNamed((*itemStorage).*kSlotKinds[i], offered);
        // An empty name stands for an empty slot and is accepted. An unknown one ends the loop
        // through problems.empty(), so at most one such entry is reported.
        if (!item && !offered.empty())
            problems.push_back("goods[" + std::to_string(i) + "] is unknown");
        found.push_back(item);
    }
    if (!problems.empty()) {
        store.NoteUnreadable(kStoredKey, JoinedProblems(problems));
        return false;
    }
    for (size_t i = 0; i < found.size(); ++i) {
        TraderSlot* slot = randomItemTraderSlot[i].get();
        if (!slot) continue;
        if (slot->item) Destroy(slot->item.get());
        slot->item = nullptr;
        if (found[i]) slot->Offer(*found[i]);
        // Recorded at once, so the next tick sees no difference and does not write the same goods
        // back.
        storedGoods_[i] = slot->Item();
    }
    stocked_ = true;
    return true;
}

void Trader::HourlyRestock() {
    Hero::Data& hero = Hero::data;
    // Drawn even before the trade screen first starts (which draws again), so that every
    // hour takes its rolls in the same order whether or not the screen was ever opened.
    if (Trader* trader = hero.trader.get()) trader->RandomiseAssortment();
    // Held far below what an int (and the stored cash's range) holds, however long the game.
    constexpr double kMostDayCash = 90'000'000;
    // The cash is set, not added to, so whatever was earned or spent during the hour is dropped.
    // With time.x at 2 and currentLocationNum at 1 it is 300 + 250 + 500 = 1050 plus the roll. The
    // cap is applied while the product is still a double, before the cast to int.
    hero.traderRubles = Matan::Rnd(50, 250) +
                        static_cast<int>(std::min(hero.time.x * 150.0, kMostDayCash)) +
                        250 * hero.currentLocationNum + 500;
}

void Trader::OnEnable() {
    ShowCover(closeTab, ClosedAt(static_cast<int>(Hero::data.time.y)));
}

void Trader::OnStart() {
    if (!stocked_) RandomiseAssortment();
}

void Trader::OnFixedTick() {
    // A bought offer leaves its slot empty, in the store too.
    for (size_t i = 0; i < randomItemTraderSlot.size() && i < kSlotCount; ++i) {
        const TraderSlot* slot = randomItemTraderSlot[i].get();
        // Item() gives null for an offer being destroyed, so a vanished offer differs from its
        // remembered pointer. One save covers all slots, hence the break.
        if ((slot ? slot->Item() : nullptr) != storedGoods_[i]) {
            SaveGoods();
            break;
        }
    }
    ShowRubles(traderRublesText, Hero::data.traderRubles, shownTrader_);
    ShowRubles(myRublesText, Hero::data.rubles, shownMine_);
}
