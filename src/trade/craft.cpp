#include "trade/craft.h"

#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/backpack.h"
#include "items/item_main.h"
#include "items/item_storage.h"
#include "items/item_text.h"
#include "sound/sound_manager.h"

namespace {
constexpr float kFullAbove = 99;

// Whether taking the first item named nameRus, as DeleteItem does, frees a cell that takes
// new items: a cell beyond the worn backpack's slots does not.
bool FreesUsableCell(const Inventory& inventory, const std::string& nameRus) {
    const Ref<Backpack>& backpack = Hero::data.backpack;
    int usable = backpack ? backpack->slotsCount : 0;
    for (size_t i = 0; i < inventory.inventory.size(); ++i) {
        ItemMain* held = inventory.inventory[i] ? inventory.inventory[i]->Item() : nullptr;
        if (held && held->nameRus == nameRus) return static_cast<int>(i) < usable;
    }
    return false;
}
}  // namespace

void Craft::CraftItemStart(const Slider& slider) {
    if (slider.Value() > kFullAbove) CraftItem();
}

void Craft::CraftItem() {
    Hero::Data& hero = Hero::data;
    Inventory* inventory = hero.inventory.get();
    if (!inventory || !craftItem) return;
    const std::string* missing = nullptr;
    if (!inventory->FindItem(FirstCraftItemName)) {
        missing = &FirstCraftItemName;
    } else if (!inventory->FindItem(SecondCraftItemName)) {
        missing = &SecondCraftItemName;
    }
    if (missing) {
        if (hero.IsRussian()) {
            Tell(hero.messager, "Ошибка",
                 "Я не могу скрафтить этот предмет, так как в моем инвентаре отсутствует: "
                 "<color=lime>[" +
                     *missing + "]</color>.");
        } else {
            Tell(hero.messager, "Error",
                 "I can’t craft this because some ingredients are missing.");
        }
        return;
    }
    if (hero.commonDetails < commonDetailsCraft) {
        Tell(hero.messager, hero.Text("Ошибка", "Error"),
             hero.Text("Недостаточно обычных деталей.", "Not enough common parts."));
        return;
    }
    if (hero.rareDetails < rareDetailsCraft) {
        Tell(hero.messager, hero.Text("Ошибка", "Error"),
             hero.Text("Недостаточно редких деталей.", "Not enough rare parts."));
        return;
    }
    // The result goes where an ingredient was; if neither frees a usable cell and none is
    // empty, the craft would take the ingredients and parts and the result would find no room.
    // The inventory's own full popup says so before anything is taken.
    if (inventory->FindEmptySlot() == -1 && !FreesUsableCell(*inventory, FirstCraftItemName) &&
        !FreesUsableCell(*inventory, SecondCraftItemName)) {
        Tell(hero.messager, hero.Text("Инвентарь полон", "Inventory full"),
             hero.Text("В моем рюкзаке не хватает места для новых предметов.",
                       "There is no room in my backpack for new items."));
        return;
    }
    inventory->DeleteItem(FirstCraftItemName);
    inventory->DeleteItem(SecondCraftItemName);
    hero.commonDetails -= commonDetailsCraft;
    hero.rareDetails -= rareDetailsCraft;
    inventory->AddItemAfterUpdate(*craftItem);
    craftItem->ComposeDescription();
    SoundManager::PlaySound("Крафт");
    Tell(hero.messager, hero.Text("Успешный крафт", "Success"),
         NamedText(hero.Text("Скомбинировав пару предметов я успешно создал: <color=",
                             "Combining a couple of items, I created: <color="),
                   *craftItem, "]</color>."));
}
