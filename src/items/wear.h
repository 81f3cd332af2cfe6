#pragma once

#include <string_view>

#include "engine/ref.h"

class ItemMain;
class Messager;

// The rules that weapons, helmets, body armour and backpacks share. Each kind passes its own
// fields and texts.

// Adds d (negative) to durability, floored at 0. At 0 or less, d is not applied and the
// "Repair required" warning is sent once until the item has been above 0 again.
void ApplyWear(ItemMain& item, const Ref<Messager>& messager, int& durability, bool& warned, int d,
               std::string_view warningClosingRus);

// Back to 100 for 100 - durability parts of the item's stock.
void RepairItem(ItemMain& item, const Ref<Messager>& messager, int& durability);

struct DemountRefusal {
    std::string_view rus;
    std::string_view eng;
};
// Takes a carried item apart for durability / 5 + 2 * weight parts; a worn one is refused.
void DemountWearable(ItemMain& item, const Ref<Messager>& messager, int durability, bool worn,
                     DemountRefusal refusal);

// Adds yield parts to the item's stock, reports it, and destroys the item.
void DemountFor(ItemMain& item, const Ref<Messager>& messager, int yield);

// The common and rare stocks: only "myth" items use rare parts.
bool UsesRareParts(const ItemMain& item);
