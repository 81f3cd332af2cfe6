#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

// Reads outside text (a stored record, a content file, an automation line) into the game's
// ordered tree. Parsed straight into it, each member would be looked up among all before it, so
// an object of many members took seconds; a sorted map finds each at once, and the whole tree
// then becomes an ordered one in one pass. Discarded when the text is not JSON.
inline nlohmann::ordered_json ParseJson(std::string_view text) {
    nlohmann::json tree = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (tree.is_discarded())
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    return nlohmann::ordered_json(tree);
}
