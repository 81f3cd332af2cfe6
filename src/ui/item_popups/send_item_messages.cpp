#include "hero/hero_data.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/consumables.h"
#include "items/head.h"
#include "items/stuff.h"
#include "items/weapon.h"
#include "ui/item_popups/item_messages.h"
#include "ui/messager.h"

namespace {
// A shown copy of the kind's template with the item's picture, tint, quality, name and
// description as the item composed them just now. Null on a screen without item popups.
template <class Popup>
Popup* ShowItemPopup(Messager& messager, const Ref<Popup>& popupTemplate, const ItemMain& item) {
    if (!popupTemplate) return nullptr;
    Popup& popup = messager.ShowCopy(*popupTemplate);
    ShowItem(popup, item);
    return &popup;
}

// The button calls action on the item. An action that destroys the item closes the popup with
// it, and a destroyed item is never acted on. The action may be one the item inherits.
template <class Item, class Owner>
void Bind(Message& popup, const Ref<Button>& button, Item& item, void (Owner::*action)()) {
    if (!button) return;
    Ref<Item> target(item);
    Ref<Message> shown(popup);
    auto gone = [target] { return !target || target->IsDestroyRequested(); };
    button->AddListener([target, shown, action, gone] {
        if (gone()) return;
        (target.get()->*action)();
        if (gone() && shown) shown->CloseMessage();
    });
}

bool IsWorn(const ItemMain& item) {
    const Hero::Data& hero = Hero::data;
    return &item == hero.weapon.get() || &item == hero.head.get() || &item == hero.body.get() ||
           &item == hero.backpack.get();
}

// Taking apart destroys the item, so a carried one asks once more: Demount only swaps itself
// for the button that does it. A worn one is refused at once, by the item's own rule.
template <class Popup, class Item, class Owner>
void BindDemount(Popup& popup, Item& item, void (Owner::*action)()) {
    Bind(popup, popup.demountConfirmButton, item, action);
    if (!popup.demountButton) return;
    Ref<Item> target(item);
    Ref<Button> ask = popup.demountButton;
    Ref<Button> confirm = popup.demountConfirmButton;
    ask->AddListener([target, ask, confirm, action] {
        if (!target || target->IsDestroyRequested()) return;
        if (IsWorn(*target) || !confirm) {
            (target.get()->*action)();
            return;
        }
        ask->SetActive(false);
        confirm->SetActive(true);
    });
}

template <class Popup, class Item>
void SendWearable(Messager& messager, const Ref<Popup>& popupTemplate, Item& item) {
    Popup* popup = ShowItemPopup(messager, popupTemplate, item);
    if (!popup) return;
    Bind<ItemMain, ItemMain>(*popup, popup->useButton, item, &ItemMain::Use);
    Bind(*popup, popup->repairButton, item, &Item::Repair);
    BindDemount(*popup, item, &Item::Demount);
}
}  // namespace

void Messager::SendWeaponMessage(Weapon& weapon) {
    SendWearable(*this, weaponMessage, weapon);
}

void Messager::SendHeadMessage(Head& head) {
    SendWearable(*this, headMessage, head);
}

void Messager::SendBodyMessage(Body& body) {
    SendWearable(*this, bodyMessage, body);
}

void Messager::SendBackpackMessage(Backpack& backpack) {
    SendWearable(*this, backpackMessage, backpack);
}

void Messager::SendStuffMessage(Stuff& stuff) {
    if (StuffMessage* popup = ShowItemPopup(*this, stuffMessage, stuff)) {
        BindDemount(*popup, stuff, &Stuff::Demount);
    }
}

void Messager::SendConsumablesMessage(Consumables& consumables) {
    if (ConsumablesMessage* popup = ShowItemPopup(*this, consumablesMessage, consumables)) {
        Bind<ItemMain>(*popup, popup->useButton, consumables, &ItemMain::Use);
    }
}
