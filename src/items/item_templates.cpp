/*
 * Searches the item templates, hands out references to them in list order, and restores the
 * materials' descriptions between runs. KeepContentTexts has to run while those descriptions are
 * still untouched, since StartRun writes back whatever was captured, matching by position in
 * stuff.
 */
#include "items/item_templates.h"

#include <algorithm>

#include "items/backpack.h"
#include "items/item_main.h"

ItemTemplates& ItemTemplates::Current() {
    static ItemTemplates current;
    return current;
}

ItemMain* ItemTemplates::Find(std::string_view nameRus) const {
    for (const auto* list : {&consumables, &weapons, &head, &body, &backpack, &stuff}) {
        for (const auto& item : *list) {
            // The first match wins, searching from consumables through to stuff.
            if (item->nameRus == nameRus) return item.get();
        }
    }
    return nullptr;
}

int ItemTemplates::LargestBackpack() const {
    int largest = 0;
    for (const auto& item : backpack) {
        if (auto* bag = dynamic_cast<const Backpack*>(item.get())) {
            largest = std::max(largest, bag->slotsCount);
        }
    }
    return largest;
}

void ItemTemplates::KeepContentTexts() {
    stuffDescriptions.clear();
    for (const auto& item : stuff)
        stuffDescriptions.push_back(item->description);
}

void ItemTemplates::StartRun() {
    // With no texts kept, the second bound makes this do nothing.
    for (size_t i = 0; i < stuff.size() && i < stuffDescriptions.size(); ++i)
        stuff[i]->description = stuffDescriptions[i];
}

std::vector<Ref<ItemMain>> RefsTo(const std::vector<std::unique_ptr<ItemMain>>& templates) {
    std::vector<Ref<ItemMain>> refs;
    refs.reserve(templates.size());
    for (const auto& item : templates)
        refs.emplace_back(item.get());
    return refs;
}
