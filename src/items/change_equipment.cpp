#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/item_text.h"
#include "items/weapon.h"

namespace {
// The record's worn item of one kind gives way to a copy of item; the old one goes back to
// the inventory once item's cell has been freed.
template <class T>
void ChangeWorn(Ref<T>& worn, T& item) {
    Hero::Data& hero = Hero::data;
    if (worn == &item) {
        Tell(hero.messager, InLanguage("Ошибка", "Error"),
             NamedText("<color=", item,
                       InLanguage("]</color> уже экипирован.", "]</color> already equipped.")));
        return;
    }
    Node* holder = nullptr;
    if (worn) {
        holder = worn->Parent();
        // The cell item leaves is the old one's place if the backpack's cells are full.
        Ref<InventorySlot> left(dynamic_cast<InventorySlot*>(item.Parent()));
        if (hero.inventory) hero.inventory->AddItemAfterUpdate(*worn, left);
        Destroy(worn.get());
    }
    worn = &Instantiate(item, holder);
    Destroy(&item);
    if (hero.inventory) hero.inventory->SlotsUpload();
    Tell(hero.messager, InLanguage("Сообщение", "Message"),
         NamedText(InLanguage("Я экипировал <color=", "I equipped <color="), *worn, "]</color>."));
}
}  // namespace

void Hero::Data::ChangeEquipment(Weapon& item) {
    ChangeWorn(weapon, item);
}

void Hero::Data::ChangeEquipment(Body& item) {
    ChangeWorn(body, item);
}

void Hero::Data::ChangeEquipment(Head& item) {
    ChangeWorn(head, item);
}

void Hero::Data::ChangeEquipment(Backpack& item) {
    ChangeWorn(backpack, item);
}
