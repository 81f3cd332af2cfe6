#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_ranges.h"
#include "engine/json/json_record.h"

// Reads a record the game stored itself, as ReadJson does, every whole number kept within
// ranges. problems names, for the player, everything that is not as the game writes it: a
// byte-order mark before the text, members missing (they keep their values), refused or
// moved ("time.x" for a nested one). False (record untouched) when text is no JSON object.
template <JsonRecord T>
bool ReadStoredRecord(T& record, std::string_view text, std::span<const IntRange> ranges,
                      std::vector<std::string>& problems) {
    // The JSON reader skips a byte-order mark, but the game never writes one.
    if (text.starts_with("\xEF\xBB\xBF")) problems.push_back("starts with a byte-order mark");
    json_record::ReadNotes notes;
    if (!ReadJson(record, text, &notes)) {
        problems.push_back("not a JSON object");
        return false;
    }
    for (const std::string& member : notes.missing)
        problems.push_back(member + " is missing");
    for (const std::string& member : notes.rejected)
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
