/*
 * Reads an item's numbers out of its popup text and scores one item against another. Numbers are
 * looked for by their label, and a field whose label is missing keeps its default from ItemFacts.
 */
#include "frontends/simulator/item_facts.h"

#include <charconv>

namespace simulator {

namespace {

// The whole number that follows `label` in text (its sign included), or nothing.
bool NumberAfter(std::string_view text, std::string_view label, int& value) {
    size_t at = text.find(label);
    if (at == std::string_view::npos) return false;
    const char* begin = text.data() + at + label.size();
    const char* end = text.data() + text.size();
    // from_chars takes a minus but not a plus, so the sign of "+15" is stepped over here. On
    // failure it leaves value as it was.
    if (begin < end && *begin == '+') ++begin;
    return std::from_chars(begin, end, value).ec == std::errc();
}

}  // namespace

ItemFacts ReadItemFacts(std::string_view title, std::string_view text) {
    ItemFacts facts;
    facts.name = title;
    if (NumberAfter(text, "Damage: ", facts.minDamage)) {
        // "Damage: 12-18" gives 12 up to the dash; the second search then uses the dash as its
        // label, so 18 is read rather than -18.
        size_t dash = text.find('-', text.find("Damage: "));
        if (dash != std::string_view::npos) NumberAfter(text.substr(dash), "-", facts.maxDamage);
    }
    // "RAD.armor" comes after "Armor" in the text, and the search is case-sensitive.
    NumberAfter(text, "Armor: ", facts.armor);
    NumberAfter(text, "RAD.armor: ", facts.radArmor);
    NumberAfter(text, "Slots: ", facts.slots);
    NumberAfter(text, "Durability: ", facts.durability);
    NumberAfter(text, "Weight: ", facts.weight);
    NumberAfter(text, "Av.Price: ", facts.price);
    NumberAfter(text, "Health: ", facts.health);
    NumberAfter(text, "Energy: ", facts.energy);
    NumberAfter(text, "Hunger: ", facts.hunger);
    NumberAfter(text, "Thirst: ", facts.thirst);
    NumberAfter(text, "RADS: ", facts.rads);
    facts.stopsBleeding = text.find("Remove effect: bleeding") != std::string_view::npos;
    return facts;
}

// Armor counts double: damage 10-14 with armor 3 against 8-12 with armor 2 gives 24 - 20 + 2 * 1 =
// 6.
int ItemFacts::GainOver(const ItemFacts& other) const {
    return (minDamage + maxDamage) - (other.minDamage + other.maxDamage) +
           2 * (armor - other.armor) + (radArmor - other.radArmor) + (slots - other.slots);
}

}  // namespace simulator
