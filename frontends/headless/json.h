#pragma once

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/json/shortest_float.h"

namespace headless {

// Objects keep their members in the order they were written, so answers read naturally.
using Json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as it: 0.3, not 0.30000001192092896.
inline Json FloatJson(float value) {
    char digits[32];
    *ShortestFloat(value, digits) = '\0';
    return std::strtod(digits, nullptr);
}

// Reads one command line. Parsed straight into Json, each member would be looked up among
// all before it (a line of many members took seconds); a sorted map finds it at once, and
// the whole tree then becomes a Json in one pass. Discarded when the line is not JSON.
inline Json ParseLine(const std::string& line) {
    nlohmann::json tree = nlohmann::json::parse(line, nullptr, false);
    if (tree.is_discarded()) return Json(Json::value_t::discarded);
    return Json(tree);
}

}  // namespace headless
