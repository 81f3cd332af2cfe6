/*
 * Turns the store's map of keys and values into one JSON text and back. Decoding checks the
 * version and each value while filling a local map, which replaces the caller's only at the end.
 */
#include "engine/store/page_record.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include "engine/json/parse_json.h"

namespace {
constexpr int kRecordVersion = 1;
}  // namespace

std::string EncodePageRecord(const std::map<std::string, StoreValue>& values) {
    nlohmann::ordered_json record = {{"version", kRecordVersion},
                                     {"values", nlohmann::ordered_json::object()}};
    nlohmann::ordered_json& shown = record["values"];
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value))
            shown[key] = *number;
        else
            shown[key] = std::get<std::string>(value);
    }
    // The replace handler puts U+FFFD for bytes that are not UTF-8; the default one would throw.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool DecodePageRecord(const std::string& text, std::map<std::string, StoreValue>& values) {
    nlohmann::ordered_json record = ParseJson(text);
    if (!record.is_object()) return false;
    auto version = record.find("version");
    auto shown = record.find("values");
    if (version == record.end() || *version != kRecordVersion || shown == record.end() ||
        !shown->is_object())
        return false;
    std::map<std::string, StoreValue> read;
    for (const auto& [key, value] : shown->items()) {
        // The range is tested before get<int>, which narrows without an error: 2147483648 makes
        // the whole record fail.
        if (value.is_string())
            read[key] = value.get<std::string>();
        else if (value.is_number_integer() && value >= INT32_MIN && value <= INT32_MAX)
            read[key] = value.get<int>();
        else
            return false;
    }
    values = std::move(read);
    return true;
}
