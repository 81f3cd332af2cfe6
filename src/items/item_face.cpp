/*
 * Remembers what was last shown of an item, so that a refresh can be skipped, and words its name
 * and quality for display.
 */
#include "items/item_face.h"

#include "items/item_main.h"
#include "items/item_storage.h"

bool ItemFace::Take(const ItemMain* item) {
    if (taken_ && !item && !held_) return false;
    // Compares by value: another item with the same names, quality and picture counts as
    // unchanged, while a change of durability goes unnoticed.
    if (taken_ && item && held_ && names_ == item->names && quality_ == item->quality &&
        picture_ == item->sprite.path)
        return false;
    taken_ = true;
    held_ = item != nullptr;
    names_ = item ? item->names : std::string();
    quality_ = item ? item->quality : std::string();
    picture_ = item ? item->sprite.path : std::string();
    return true;
}

std::string ColouredName(const ItemMain& item) {
    return "<color=" + ItemStorage::SwitchQualityColorHex(item) + ">" + item.names + "</color>";
}

std::string QualitySign(const ItemMain* item) {
    return item ? ItemStorage::SwitchQualityText(*item) : std::string();
}
