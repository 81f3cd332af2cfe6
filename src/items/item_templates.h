#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"
#include "items/item_main.h"

class Weapon;
class Head;
class Body;
class Backpack;

// The item templates that came with the content, for the whole run. They hang in no scene
// and are never changed but for their composed texts: whatever the hero owns is a copy.
struct ItemTemplates {
    std::vector<std::unique_ptr<ItemMain>> consumables;
    std::vector<std::unique_ptr<ItemMain>> weapons;
    std::vector<std::unique_ptr<ItemMain>> head;
    std::vector<std::unique_ptr<ItemMain>> body;
    std::vector<std::unique_ptr<ItemMain>> backpack;
    std::vector<std::unique_ptr<ItemMain>> stuff;
    // What a new hero wears: templates from the lists above.
    Ref<Weapon> startWeapon;
    Ref<Head> startHead;
    Ref<Body> startBody;
    Ref<Backpack> startBackpack;
    // The materials' Russian descriptions as the content gives them, in the order of
    // `stuff`: a material composed in English loses its own for good.
    std::vector<std::string> stuffDescriptions;

    // The template whose nameRus is nameRus, or null.
    ItemMain* Find(std::string_view nameRus) const;
    // The largest slotsCount of any backpack, 0 without backpacks.
    int LargestBackpack() const;

    // Once loaded: keeps the content's own texts for every run to start from.
    void KeepContentTexts();
    // A run in a newly chosen language starts from the content's texts, not from those a
    // run in the other language left behind.
    void StartRun();

    static ItemTemplates& Current();
};

// Handles to every template of one list, in order, for the catalogue and the trader.
std::vector<Ref<ItemMain>> RefsTo(const std::vector<std::unique_ptr<ItemMain>>& templates);
