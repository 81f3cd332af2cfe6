#pragma once

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/json/parse_json.h"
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

// Reads one command line, in time linear in its length however many members it has.
inline Json ParseLine(const std::string& line) {
    return ParseJson(line);
}

}  // namespace headless
