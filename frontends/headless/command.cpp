/*
 * Reads typed arguments out of one command's JSON object and throws a CommandError naming the
 * argument when it is missing, mistyped or out of range. A fallback stands in only for an absent
 * argument: a present one of the wrong type, null included, is still refused.
 */
#include "frontends/headless/command.h"

#include <cmath>
#include <cstdio>

namespace headless {

std::string Quote(const std::string& name) {
    // Without the replace handler, dump would throw on invalid UTF-8 in the name.
    return Json(name).dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {
std::string Quoted(const char* key) {
    return Quote(key);
}
// As a stream writes it: six significant digits.
std::string Shown(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}
}  // namespace

// The result points into the caller's object, which must outlive its use.
const Json& Command::Required(const char* key) const {
    auto found = object_.find(key);
    if (found == object_.end()) throw CommandError("missing argument " + Quoted(key));
    return *found;
}

int64_t Command::Count(const char* key, int64_t max, std::optional<int64_t> fallback) const {
    if (!Has(key) && fallback) return *fallback;
    const Json& value = Required(key);
    std::string range = " must be a whole number from 0 to " + std::to_string(max);
    // A fraction or exponent makes a JSON number floating, so 2.0 is refused just as -1 is.
    bool whole =
        value.is_number_unsigned() || (value.is_number_integer() && value.get<int64_t>() >= 0);
    if (!whole) throw CommandError(Quoted(key) + range);
    // Compared unsigned: 18446744073709551615 would turn into -1 as int64_t and slip under max.
    // This needs max to be non-negative.
    if (value.get<uint64_t>() > static_cast<uint64_t>(max))
        throw CommandError(Quoted(key) + range + ", the most one command may run");
    return static_cast<int64_t>(value.get<uint64_t>());
}

double Command::Number(const char* key, double min, double max) const {
    const Json& value = Required(key);
    if (!value.is_number()) throw CommandError(Quoted(key) + " must be a number");
    double number = value.get<double>();
    // NaN compares false with both bounds, so the finite check must stand beside them.
    if (!std::isfinite(number) || number < min || number > max)
        throw CommandError(Quoted(key) + " must be from " + Shown(min) + " to " + Shown(max));
    return number;
}

std::string Command::Text(const char* key, size_t maxBytes) const {
    const Json& value = Required(key);
    if (!value.is_string()) throw CommandError(Quoted(key) + " must be a string");
    const std::string& text = value.get_ref<const std::string&>();
    // Counts bytes, not letters: a Cyrillic letter takes two in UTF-8.
    if (text.size() > maxBytes)
        throw CommandError(Quoted(key) + " is longer than " + std::to_string(maxBytes) + " bytes");
    return text;
}

bool Command::Flag(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const Json& value = object_.at(key);
    if (!value.is_boolean()) throw CommandError(Quoted(key) + " must be true or false");
    return value.get<bool>();
}

}  // namespace headless
