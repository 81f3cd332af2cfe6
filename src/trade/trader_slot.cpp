/*
 * Holds one of the trader's offers, shows it on each fixed tick and opens its purchase. Display
 * and purchase both go through Item, so an offer already marked for destruction counts as none.
 */
#include "trade/trader_slot.h"

#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "items/item_face.h"
#include "items/item_main.h"
#include "trade/slot_icon.h"

ItemMain* TraderSlot::Item() const {
    ItemMain* held = item.get();
    return held && !held->IsDestroyRequested() ? held : nullptr;
}

void TraderSlot::Offer(const ItemMain& original) {
    // The copy is made before the old offer is destroyed, so original is still intact even if it
    // is the slot's current item.
    ItemMain& copy = Instantiate(original, this);
    if (item) Destroy(item.get());
    item = &copy;
}

void TraderSlot::BuyThisItem() {
    if (ItemMain* offered = Item()) offered->FillTradeMessage(true);
}

void TraderSlot::OnCreate() {
    img = FirstImageOfFirstChild(*this);
    // An item the scene gave the slot is a template: the slot keeps a copy of its own.
    if (ItemMain* given = item.get(); given && given->Parent() != this) Offer(*given);
}

void TraderSlot::OnFixedTick() {
    ItemMain* offered = Item();
    if (img) ShowSlotIcon(*img, offered, uiMask);
    if (!nameLabel) return;
    bool russian = Hero::data.IsRussian();
    // The test for an empty text covers a first tick without an offer, when named_ is already null
    // and the dash is still to be written.
    if (named_ == offered && namedRussian_ == russian && !nameLabel->text.empty()) return;
    named_ = offered;
    namedRussian_ = russian;
    nameLabel->SetText(offered ? ColouredName(*offered) : "—");
    nameLabel->SetDescription(QualitySign(offered));
}
