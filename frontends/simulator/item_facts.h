#pragma once

#include <string>
#include <string_view>

namespace simulator {

// What an item's popup says of it, read as a player reads it (the English texts).
struct ItemFacts {
    std::string name;
    int minDamage = 0;
    int maxDamage = 0;
    int armor = 0;
    int radArmor = 0;
    int slots = 0;
    int durability = 100;
    int weight = 0;
    int price = 0;
    int health = 0;
    int energy = 0;
    int hunger = 0;
    int thirst = 0;
    int rads = 0;
    bool stopsBleeding = false;

    // How much better this is than other as worn gear of its kind (0 or less: not better).
    int GainOver(const ItemFacts& other) const;
};

// The facts in a popup's title and plain text.
ItemFacts ReadItemFacts(std::string_view title, std::string_view text);

}  // namespace simulator
