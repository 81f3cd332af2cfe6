/*
 * Mirrors one inventory cell on each fixed tick and opens the sale of what it holds. The tick
 * stores the item it found, and SellThisItem works from that stored item.
 */
#include "trade/inventory_slot_trader.h"

#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/backpack.h"
#include "items/item_main.h"
#include "items/item_storage.h"
#include "trade/slot_icon.h"

namespace {
const Color kEmptyFrame = {1, 1, 1, 0.2f};
}

void InventorySlotTrader::SellThisItem() {
    // The item can be marked for destruction after the last tick stored it, so that is tested
    // again before a sale opens.
    ItemMain* held = item.get();
    if (held && !held->IsDestroyRequested()) held->FillTradeMessage(false);
}

void InventorySlotTrader::OnCreate() {
    img = FirstImageOfFirstChild(*this);
}

void InventorySlotTrader::OnFixedTick() {
    ItemMain* held = nullptr;
    // A slotNum outside the inventory is treated like an empty cell.
    if (inventory && slotNum >= 0 && slotNum < static_cast<int>(inventory->inventory.size())) {
        if (InventorySlot* cell = inventory->inventory[static_cast<size_t>(slotNum)].get())
            held = cell->Item();
    }
    item = held;
    if (face) face->SetActive(held != nullptr);
    if (img) ShowSlotIcon(*img, held, uiMask);
    if (frame) {
        const Ref<Backpack>& backpack = Hero::data.backpack;
        // The colour comes from the worn backpack's quality, not from the item's.
        frame->SetColor(held && backpack ? ItemStorage::SwitchQualityColor(*backpack)
                                         : kEmptyFrame);
    }
    if (!nameLabel || !shown_.Take(held)) return;
    nameLabel->SetText(held ? ColouredName(*held) : "—");
    nameLabel->SetDescription(QualitySign(held));
}
