#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/json_record.h"

// The range a stored whole-number field may hold, by the field's stored name.
struct IntRange {
    std::string_view name;
    int min;
    int max;
};

// Brings every int field of record that ranges names into its range, and names each one it
// had to move in moved.
template <JsonRecord T>
void KeepInRanges(T& record, std::span<const IntRange> ranges, std::vector<std::string>& moved) {
    VisitFields(record, [&](std::string_view name, auto& member) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, int>) {
            for (const IntRange& range : ranges) {
                if (range.name != name) continue;
                if (member < range.min || member > range.max) {
                    member = member < range.min ? range.min : range.max;
                    moved.push_back(std::string(name));
                }
                return;
            }
        }
    });
}
