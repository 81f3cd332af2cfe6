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

// Reads a stored record as ReadJson does and brings its numbers into ranges; problems names,
// for the player, everything that was not as the game writes it: a text that is no JSON
// object or starts with a byte-order mark, members of the wrong type, missing members
// (which keep their values) and numbers out of range.
template <JsonRecord T>
void ReadStoredRecord(T& record, std::string_view text, std::span<const IntRange> ranges,
                      std::vector<std::string>& problems) {
    // The JSON reader skips a byte-order mark, but the game never writes one.
    if (text.starts_with("\xEF\xBB\xBF")) problems.push_back("starts with a byte-order mark");
    json_record::ReadNotes notes;
    if (!ReadJson(record, text, &notes)) {
        problems.push_back("not a JSON object");
        return;
    }
    for (const std::string& member : notes.rejected)
        problems.push_back(member + " has the wrong type");
    for (const std::string& member : notes.missing)
        problems.push_back(member + " is missing");
    std::vector<std::string> moved;
    KeepInRanges(record, ranges, moved);
    for (const std::string& member : moved)
        problems.push_back(member + " is out of range");
}
