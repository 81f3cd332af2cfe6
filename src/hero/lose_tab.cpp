#include "hero/lose_tab.h"

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/widgets/button.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "journal/radio.h"
#include "trade/trader.h"

namespace {
const char* const kFightKey = "ЖурналСобытийenemy";
constexpr int kRestartValue = 60;
}  // namespace

void LoseTab::OnEnable() {
    if (hero) hero->SetActive(false);
    defeatToStore_ = true;
    for (const Ref<Button>& button : buttons) {
        if (button) button->SetInteractable(false);
    }
    for (const Ref<Node>& tab : tabs) {
        if (tab) tab->SetActive(false);
    }
}

// Stored once, so that quitting at this panel does not undo the defeat; not while the action
// that defeated the hero is still running (the meal that killed is used up only after it), nor
// while an item is on its way into a cell.
void LoseTab::OnFixedTick() {
    if (!defeatToStore_ || !hero) return;
    Inventory* inventory = hero->inventory.get();
    if (inventory && inventory->ItemsInTransit() > 0) return;
    if (inventory) inventory->SaveInventorySlots();
    Hero::Save();
    defeatToStore_ = false;
}

void LoseTab::LoadSaveAndDropEquipment() {
    if (hero) hero->StartEquipment();
    Hero::Data& record = Hero::data;
    record.health = record.energy = record.hungry = record.thirst = kRestartValue;
    Store& store = Store::Current();
    if (store.HasKey(kFightKey)) store.DeleteKey(kFightKey);
    // The cells too: the inventory goes on as it is now, whether or not the defeat was stored.
    if (hero && hero->inventory) hero->inventory->SaveInventorySlots();
    Hero::Save();
    Engine::Get().LoadScene("MainScene");
}

void LoseTab::CreateNewHero() {
    Store& store = Store::Current();
    // The new hero finds the radio as a new one does and the trader's goods drawn anew.
    for (const char* key : {kFightKey, Radio::kStoredKey, Trader::kStoredKey})
        store.DeleteKey(key);
    if (hero && hero->inventory) {
        hero->inventory->DeleteAllInventory();
        hero->inventory->SaveInventorySlots();
    }
    // The language chosen at this launch stays: an English player is not sent to Russian.
    std::string language = Hero::data.language;
    Hero::data = Hero::Data();
    Hero::data.language = language;
    if (hero) {
        Hero::data.map = hero->map;
        Hero::data.currentLocation = hero->startLocation;
    }
    // No hero is stored until the new one is confirmed, so a quit on the new-hero screen
    // comes back to it rather than to an unmade hero.
    Hero::Forget();
    Engine::Get().LoadScene("HeroScene");
}
