#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_ranges.h"

// What a stored item may hold, whatever its kind: a value outside came from no rule.
std::span<const IntRange> StoredItemRanges();

// Overwrites item's stored fields from text as ReadJson does, then brings its numbers into
// the game's range; problems names every member that was refused or moved.
template <class T>
void ReadStoredItem(T& item, std::string_view text, std::vector<std::string>& problems) {
    std::vector<std::string> rejected;
    if (!ReadJson(item, text, &rejected)) problems.push_back("not a JSON object");
    for (const std::string& member : rejected)
        problems.push_back(member + " has the wrong type");
    std::vector<std::string> moved;
    KeepInRanges(item, StoredItemRanges(), moved);
    for (const std::string& member : moved)
        problems.push_back(member + " is out of range");
}
