#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "frontends/headless/json.h"

namespace headless {

// A refused command. Thrown before anything was changed; answered with ok:false.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A name for an error text, quoted as JSON writes it: a NUL or a line break in it shows, and
// nothing after it is lost.
std::string Quote(const std::string& name);

// The arguments of one command, read with their types and ranges checked.
class Command {
public:
    explicit Command(const Json& object) : object_(object) {}

    bool Has(const char* key) const { return object_.contains(key); }
    // A whole number in 0..max; `fallback` when absent, or refused when there is none.
    int64_t Count(const char* key, int64_t max, std::optional<int64_t> fallback = {}) const;
    // A finite number in min..max.
    double Number(const char* key, double min, double max) const;
    // A string of at most maxBytes bytes.
    std::string Text(const char* key, size_t maxBytes) const;
    bool Flag(const char* key, bool fallback) const;

private:
    const Json& Required(const char* key) const;
    const Json& object_;
};

}  // namespace headless
