#pragma once

#include <nlohmann/json.hpp>

namespace headless {

// Objects keep their members in the order they were written, so answers read naturally.
using Json = nlohmann::ordered_json;

}  // namespace headless
