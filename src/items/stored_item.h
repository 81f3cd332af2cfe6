#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/stored_record.h"

// What a stored item may hold, whatever its kind: a value outside came from no rule.
std::span<const IntRange> StoredItemRanges();

// Overwrites item's stored fields from text as ReadStoredRecord does, in the game's ranges
// for items.
template <class T>
void ReadStoredItem(T& item, std::string_view text, std::vector<std::string>& problems) {
    item.MarkChanged();
    ReadStoredRecord(item, text, StoredItemRanges(), problems);
}
