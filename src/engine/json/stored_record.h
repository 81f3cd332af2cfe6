#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_ranges.h"
#include "engine/json/json_record.h"

// Reads a record the game stored itself: the members present with the right type, every
// whole number kept within ranges. problems names each member that is missing, refused or
// moved; false (record untouched) when text is no JSON object.
template <JsonRecord T>
bool ReadStoredRecord(T& record, std::string_view text, std::span<const IntRange> ranges,
                      std::vector<std::string>& problems) {
    auto tree = json_record::ReadTree::parse(text.begin(), text.end(), nullptr, false);
    if (!tree.is_object()) {
        problems.push_back("not a JSON object");
        return false;
    }
    VisitFields(record, [&](std::string_view name, auto&) {
        if (!tree.contains(name)) problems.push_back(std::string(name) + " is missing");
    });
    std::vector<std::string> rejected;
    json_record::ReadFields(record, tree, &rejected, {});
    for (const std::string& member : rejected)
        problems.push_back(member + " has the wrong type");
    std::vector<std::string> moved;
    KeepInRanges(record, ranges, moved);
    for (const std::string& member : moved)
        problems.push_back(member + " is out of range");
    return true;
}

// The problems as one line for the store's note.
inline std::string JoinedProblems(const std::vector<std::string>& problems) {
    std::string line;
    for (const std::string& problem : problems)
        line += (line.empty() ? "" : ", ") + problem;
    return line;
}
