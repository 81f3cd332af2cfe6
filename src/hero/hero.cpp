#include "hero/hero.h"

#include <algorithm>
#include <optional>

#include "engine/store/store.h"
#include "engine/store/written_value.h"
#include "hero/hero_data.h"
#include "hero/stored_hero.h"
#include "inventory/inventory.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/stored_item.h"
#include "items/stored_item_text.h"
#include "items/weapon.h"
#include "ui/messager.h"
#include "world/location.h"
#include "world/map.h"

Hero::Data Hero::data;
std::string Hero::showRate = "Не показывалось";

namespace {
constexpr int kLeastMaxWeight = 40;
const std::string kHeroKey = "Hero";
const std::string kShowRateKey = "showRate";

// The current location's faction shares, stored under keys of their own.
struct ShareKey {
    const char* key;
    int Location::*share;
};
const ShareKey kShareKeys[] = {
    {"redCommite", &Location::redCommitte},
    {"consignment", &Location::consignment},
    {"commune", &Location::commune},
};
constexpr int kMostShare = 100;

// The record's stored text, composed again only when a stored field changed.
struct StoredHeroText {
    std::optional<Hero::Data> copy;
    std::string text;
    uint64_t version = 0;
    WrittenValue written;
    const std::string& Of(const Hero::Data& hero) {
        if (!copy || !SameFields(*copy, hero)) {
            copy = hero;
            text = WriteJson(hero);
            ++version;
        }
        return text;
    }
};

// One worn item's key, its kind tag and the text it was last stored as.
struct WornKey {
    const std::string key;
    const char* types;
    StoredItemText text;
    WrittenValue written;  // version 0: the empty text of no worn item
};

struct Stored {
    StoredHeroText hero;
    WornKey weapon{kHeroKey + "weapon", "wepn", {}, {}};
    WornKey head{kHeroKey + "head", "head", {}, {}};
    WornKey body{kHeroKey + "body", "body", {}, {}};
    WornKey backpack{kHeroKey + "backpack", "bag", {}, {}};
    WrittenValue shares[std::size(kShareKeys)];
};

// The keys were deleted or read behind the writers' backs: the next Save writes them all.
void ForgetWritten(Stored& stored) {
    stored.hero.written.Forget();
    for (WornKey* worn : {&stored.weapon, &stored.head, &stored.body, &stored.backpack})
        worn->written.Forget();
    for (WrittenValue& share : stored.shares)
        share.Forget();
}

Stored& Cache() {
    static Stored stored;
    return stored;
}

template <class T>
void SaveWorn(Store& store, WornKey& worn, const Ref<T>& item) {
    static const std::string kNone;  // no worn item (the new-hero screen) stores an empty text
    const std::string& text = item ? worn.text.Of(*item) : kNone;
    uint64_t version = item ? worn.text.Version() : 0;
    if (!worn.written.NeedsWrite(store, version)) return;
    store.SetString(worn.key, text);
    worn.written.Wrote(store, version);
}

std::string Joined(const std::vector<std::string>& parts, const char* between) {
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : between) + part;
    return joined;
}

// A new copy of start, worn in place of what was worn.
template <class T>
void GiveCopy(Ref<T>& worn, const Ref<T>& start, Hero& hero) {
    if (!start) return;
    if (worn) Destroy(worn.get());
    worn = &Instantiate(*start, &hero);
}

// The stored worn item over the one worn now: the members the text holds replace the worn
// item's. An empty text (a hero just made) leaves the worn item; a text of another kind is
// not worn at all.
template <class T>
void LoadWorn(Store& store, const WornKey& key, Ref<T>& worn, Hero& hero) {
    if (!store.HasKey(key.key)) return;
    if (!store.HoldsString(key.key)) {
        store.NoteUnreadable(key.key, "not a text");
        return;
    }
    std::string text = store.GetString(key.key);
    if (text.empty()) return;
    std::unique_ptr<T> restored(worn ? static_cast<T*>(worn->CloneSelf().release()) : new T());
    std::vector<std::string> problems;
    ReadStoredItem(*restored, text, problems);
    if (restored->types != key.types) {
        problems.push_back(std::string("not of kind \"") + key.types + "\"");
        store.NoteUnreadable(key.key, Joined(problems, ", "));
        return;
    }
    if (!problems.empty()) store.NoteUnreadable(key.key, Joined(problems, ", "));
    if (worn) Destroy(worn.get());
    worn = &static_cast<T&>(hero.AddChild(std::move(restored)));
}

// A key as the player is told it: the fight's key is a Russian word, so it is named instead.
std::string ShownKey(const std::string& key) {
    if (key == "ЖурналСобытийenemy") return Hero::data.Text("бой", "the fight in progress");
    return key;
}

void TellUnreadable(Messager* messager) {
    Store& store = Store::Current();
    if (store.unreadable.empty() || !messager) return;
    std::vector<std::string> keys;
    for (const std::string& line : store.unreadable)
        keys.push_back(ShownKey(line.substr(0, line.find(": "))));
    const Hero::Data& hero = Hero::data;
    std::string text =
        hero.Text("Часть сохранения не удалось прочитать; всё, что читается, оставлено. Ключи: ",
                  "Part of the saved game could not be read; all that could be read is kept. "
                  "Keys: ") +
        Joined(keys, ", ") + ".";
    if (!store.keptAside.empty()) {
        text += hero.Text("\nКопия сохранения: ", "\nA copy of the save: ") + store.keptAside;
    }
    messager->SendStandartMessage(hero.Text("Сохранение повреждено", "Damaged save"), text);
    store.unreadable.clear();
}

// Said once when progress stops reaching the disk, and once when it does again; and each
// time the save's folder went from under the game and was made again.
void TellStoreState(Messager* messager) {
    static bool toldFailing = false;
    static int toldRemade = 0;
    static const Store* toldStore = nullptr;
    const Store& store = Store::Current();
    if (&store != toldStore) {
        toldStore = &store;
        toldRemade = 0;
    }
    const Hero::Data& hero = Hero::data;
    if (store.remade != toldRemade && messager) {
        toldRemade = store.remade;
        messager->SendStandartMessage(
            hero.Text("Сохранение", "Saving"),
            hero.Text("Папка сохранения пропала, и прогресс не сохранялся. Она создана заново, "
                      "и вся игра записана в неё снова.",
                      "The save folder was gone, so progress was not being kept. It was made "
                      "again and the whole game written into it anew."));
    }
    bool failing = store.Failing();
    if (failing == toldFailing || !messager) return;
    toldFailing = failing;
    if (failing) {
        messager->SendStandartMessage(
            hero.Text("Сохранение", "Saving"),
            hero.Text("Игру не удаётся записать: прогресс сейчас не сохраняется. Попытки идут.",
                      "The game cannot be written: progress is not being kept right now. It "
                      "keeps trying."));
    } else {
        messager->SendStandartMessage(
            hero.Text("Сохранение", "Saving"),
            hero.Text("Игра снова сохраняется.", "Progress is being kept again."));
    }
}
}  // namespace

void Hero::Save() {
    Store& store = Store::Current();
    Stored& stored = Cache();
    // Each key is written only when its value changed or the store is another one.
    const std::string& text = stored.hero.Of(data);
    if (stored.hero.written.NeedsWrite(store, stored.hero.version)) {
        store.SetString(kHeroKey, text);
        stored.hero.written.Wrote(store, stored.hero.version);
    }
    SaveWorn(store, stored.weapon, data.weapon);
    SaveWorn(store, stored.head, data.head);
    SaveWorn(store, stored.body, data.body);
    SaveWorn(store, stored.backpack, data.backpack);
    if (Location* location = data.currentLocation.get()) {
        for (size_t i = 0; i < std::size(kShareKeys); ++i) {
            int value = location->*kShareKeys[i].share;
            uint64_t version = static_cast<uint32_t>(value);
            if (!stored.shares[i].NeedsWrite(store, version)) continue;
            store.SetInt(kShareKeys[i].key, value);
            stored.shares[i].Wrote(store, version);
        }
    }
}

const std::string& Hero::RecordText() {
    return Cache().hero.Of(data);
}

void Hero::Forget() {
    Store& store = Store::Current();
    Stored& stored = Cache();
    for (const std::string* key :
         {&kHeroKey, &stored.weapon.key, &stored.head.key, &stored.body.key, &stored.backpack.key})
        store.DeleteKey(*key);
    for (const ShareKey& share : kShareKeys)
        store.DeleteKey(share.key);
    ForgetWritten(stored);
}

void Hero::Load() {
    Store& store = Store::Current();
    std::vector<std::string> problems;
    if (store.HoldsString(kHeroKey)) {
        ReadStoredHero(data, store.GetString(kHeroKey), problems);
    } else {
        problems.push_back("not a text");
    }
    if (map) {
        const auto& places = map->locationList;
        if (data.currentLocationNum < static_cast<int>(places.size())) {
            data.currentLocation = places[static_cast<size_t>(data.currentLocationNum)];
        } else {
            // A place this content does not have: the hero stays at the start.
            problems.push_back("currentLocationNum names no known place");
            int start = data.currentLocation ? map->IndexOf(*data.currentLocation) : -1;
            data.currentLocationNum = std::max(start, 0);
        }
    }
    if (!problems.empty()) store.NoteUnreadable(kHeroKey, Joined(problems, ", "));
    Stored& stored = Cache();
    ForgetWritten(stored);
    LoadWorn(store, stored.weapon, data.weapon, *this);
    LoadWorn(store, stored.head, data.head, *this);
    LoadWorn(store, stored.body, data.body, *this);
    LoadWorn(store, stored.backpack, data.backpack, *this);
    if (Location* location = data.currentLocation.get()) {
        for (const ShareKey& share : kShareKeys) {
            // A new hero is stored without shares: the ones rolled for the start stay.
            if (!store.HasKey(share.key)) continue;
            int& value = location->*share.share;
            value = store.GetInt(share.key, 0);
            if (store.HoldsString(share.key)) {
                store.NoteUnreadable(share.key, "not a whole number");
            } else if (value < 0 || value > kMostShare) {
                value = std::clamp(value, 0, kMostShare);
                store.NoteUnreadable(share.key, "out of range");
            }
        }
        location->ChangeFractionIcon();
    }
    // The worn items were replaced, so the weight of step 6 is stale.
    if (inventory) inventory->CalculateInventoryWeight();
}

void Hero::StartEquipment() {
    GiveCopy(data.weapon, startWeapon, *this);
    GiveCopy(data.head, startHead, *this);
    GiveCopy(data.body, startBody, *this);
}

void Hero::OnCreate() {
    data.inventory = inventory;
    if (inventory) inventory->LoadInventorySlots();
    data.messager = messager;
    data.trader = trader;
    data.loseTab = loseTab;
    data.map = map;
    StartEquipment();
    GiveCopy(data.backpack, startBackpack, *this);
    data.currentLocation = startLocation;
    if (startLocation) startLocation->ChangeFractionLevel();
    if (map) map->GiveName();
    if (inventory) inventory->CalculateInventoryWeight();
    Store& store = Store::Current();
    if (store.HasKey(kHeroKey)) {
        Load();
        if (data.maxWeight < kLeastMaxWeight) data.maxWeight = kLeastMaxWeight;
    }
    if (store.HasKey(kShowRateKey)) {
        if (store.HoldsString(kShowRateKey)) {
            showRate = store.GetString(kShowRateKey);
        } else {
            store.NoteUnreadable(kShowRateKey, "not a text");
            store.SetString(kShowRateKey, showRate);  // nothing else would mend it
        }
    }
}

void Hero::OnStart() {
    // After every cell has loaded its item, so all that could not be read is told at once.
    TellUnreadable(messager.get());
    data.HealthControl(0);
}

void Hero::OnFixedTick() {
    TellStoreState(messager.get());
    StoreAll();
}

void Hero::OnStore() {
    StoreAll();
}

void Hero::StoreAll() {
    // An item on its way into a cell is in neither: the last whole state stays stored.
    if (inventory && inventory->ItemsInTransit() > 0) return;
    if (inventory) {
        inventory->SaveInventorySlots();
        inventory->CalculateInventoryWeight();
    }
    Save();
}
