#pragma once

#include <string>
#include <vector>

#include "engine/ref.h"

class ItemMain;

// The workbench's recipes as the content gives them: one group per workbench level.
struct Recipe {
    Ref<ItemMain> craftItem;  // a catalogue template
    std::string FirstCraftItemName;
    std::string SecondCraftItemName;
    int commonDetailsCraft = 0;
    int rareDetailsCraft = 0;
};

struct Recipes {
    static constexpr size_t kGroupCount = 3;
    std::vector<std::vector<Recipe>> groups;

    static Recipes& Current();
};
