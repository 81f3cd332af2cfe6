/*
 * Builds the item popup templates under a messager and stores each in the field its Send method
 * copies from. AddItemPopup makes the shared parts, and the helpers after it add the buttons that
 * fit the kind. The buttons get no actions here: those are bound to each shown copy, when the item
 * is known.
 */
#include "ui/item_popups/item_popup_templates.h"

#include "ui/item_popups/item_messages.h"
#include "ui/language_component.h"
#include "ui/messager.h"
#include "ui/popup_template.h"

namespace {
template <class Popup>
Popup& AddItemPopup(Messager& messager, const char* popupName) {
    auto& popup = messager.Add<Popup>(popupName);
    popup.image = popup.template Add<Image>("Image");  // the picture on top
    AddPopupParts(popup);
    return popup;
}

// The returned button has to be stored in the popup's field, since binding works through that
// field and skips a null one.
Ref<Button> AddAction(Node& popup, const char* buttonName, const char* rus, const char* eng) {
    auto& button = popup.Add<Button>(buttonName);
    AddTranslatedLabel(button, "Label", rus, eng);
    return button;
}

Ref<Button> AddUse(Node& popup, const char* rus, const char* eng) {
    return AddAction(popup, "Use", rus, eng);
}
Ref<Button> AddRepair(Node& popup) {
    return AddAction(popup, "Repair", "Починить", "Repair");
}
// Taking apart destroys the item, so Demount only shows the button that does it.
template <class Popup>
void AddDemount(Popup& popup) {
    popup.demountButton = AddAction(popup, "Demount", "Разобрать", "Dismantle");
    popup.demountConfirmButton =
        AddAction(popup, "DemountConfirm", "<color=#ff6b5b>Разобрать навсегда</color>",
                  "<color=#ff6b5b>Dismantle for good</color>");
    // A popup opens with Demount showing and this button hidden; pressing Demount on a carried
    // item swaps the two.
    popup.demountConfirmButton->SetActive(false);
}

// Popup must have the three button fields filled here as well as the confirm button, as the kinds
// derived from WearableMessage do.
template <class Popup>
Ref<Popup> AddWearablePopup(Messager& messager, const char* popupName) {
    auto& popup = AddItemPopup<Popup>(messager, popupName);
    popup.useButton = AddUse(popup, "Надеть", "Equip");
    popup.repairButton = AddRepair(popup);
    AddDemount(popup);
    return popup;
}
}  // namespace

void AddItemPopupTemplates(Messager& messager) {
    // While one of these fields is null, sending an item of that kind shows nothing.
    messager.weaponMessage = AddWearablePopup<WeaponMessage>(messager, "WeaponMessage");
    messager.headMessage = AddWearablePopup<HeadMessage>(messager, "HeadMessage");
    messager.bodyMessage = AddWearablePopup<BodyMessage>(messager, "BodyMessage");
    messager.backpackMessage = AddWearablePopup<BackpackMessage>(messager, "BackpackMessage");

    auto& stuff = AddItemPopup<StuffMessage>(messager, "StuffMessage");
    AddDemount(stuff);
    messager.stuffMessage = stuff;

    auto& consumables = AddItemPopup<ConsumablesMessage>(messager, "ConsumablesMessage");
    consumables.useButton = AddUse(consumables, "Использовать", "Use");
    messager.consumablesMessage = consumables;
}
