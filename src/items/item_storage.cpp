/*
 * Maps an item's quality to its colour and label, and picks random drops by quality tier. A DropX
 * call passes its own item list and chances to Drop, which sorts the list into four tier lists,
 * rolls for a tier, then picks one item from it. The tier lists are shared by all drops and
 * rebuilt on every call, so they hold only the latest list's items.
 */
#include "items/item_storage.h"

#include "hero/matan.h"
#include "inventory/inventory.h"
#include "items/item_main.h"

Color ItemStorage::commonColor = Color::FromBytes(122, 156, 101);
Color ItemStorage::rareColor = Color::FromBytes(55, 164, 157);
Color ItemStorage::legendColor = Color::FromBytes(193, 89, 158);
Color ItemStorage::mythColor = Color::FromBytes(255, 213, 40);

namespace {
// The colour is held twice and both forms must agree: commonColor 122, 156, 101 is #7a9c65. The
// pointer follows a later change to the static colour, but the hex text does not.
struct QualityLook {
    const char* quality;
    const Color* color;
    const char* hex;
    const char* label;
};

// Compared in this order; anything else, the empty value included, is the last row.
const QualityLook kQualities[] = {
    {"common", &ItemStorage::commonColor, "#7a9c65", "Common item"},
    {"rare", &ItemStorage::rareColor, "#37a49d", "Rare item"},
    {"legend", &ItemStorage::legendColor, "#c1599e", "LEGENDARY"},
    {"myth", &ItemStorage::mythColor, "#ffd528", "MYTHICAL"},
};
const QualityLook kOtherQuality = {"", &ItemStorage::commonColor, "#7a9c65", "common item"};

// An unknown quality such as "epic" gets the common colour and never fails.
const QualityLook& LookOf(std::string_view quality) {
    for (const QualityLook& look : kQualities) {
        if (quality == look.quality) return look;
    }
    return kOtherQuality;
}
}  // namespace

Color ItemStorage::SwitchQualityColor(std::string_view quality) {
    return *LookOf(quality).color;
}

std::string ItemStorage::SwitchQualityColorHex(std::string_view quality) {
    return LookOf(quality).hex;
}

Color ItemStorage::SwitchQualityColor(const ItemMain& item) {
    return SwitchQualityColor(item.quality);
}

std::string ItemStorage::SwitchQualityColorHex(const ItemMain& item) {
    return SwitchQualityColorHex(item.quality);
}

std::string ItemStorage::SwitchQualityText(const ItemMain& item) {
    return LookOf(item.quality).label;
}

void ItemStorage::FillRarityLists(const std::vector<Ref<ItemMain>>& itemList) {
    commonList.clear();
    rareList.clear();
    legendList.clear();
    mythList.clear();
    for (const Ref<ItemMain>& item : itemList) {
        if (!item) continue;
        // Brings names and description up to the current language for every listed item, not just
        // the one that will drop.
        item->ComposeDescription();
        const std::string& quality = item->quality;
        // An empty quality counts as common here, but an unknown one matches no test, so that item
        // lands in no list and cannot drop.
        if (quality == "common" || quality.empty()) commonList.push_back(item);
        if (quality == "rare") rareList.push_back(item);
        if (quality == "legend") legendList.push_back(item);
        if (quality == "myth") mythList.push_back(item);
    }
}

ItemMain* ItemStorage::Drop(const std::vector<Ref<ItemMain>>& itemList, TierChances chances) {
    FillRarityLists(itemList);
    // Every roll is made, its number drawn, before its tier is found empty.
    const std::vector<Ref<ItemMain>>* chosen = &commonList;
    // The chances are tried in turn, so they are not shares of a whole: rare is rolled only when
    // common gave nothing. A roll won for an empty tier moves on to the next one.
    if (Matan::Fortune(chances.common) && !commonList.empty()) {
        chosen = &commonList;
    } else if (Matan::Fortune(chances.rare) && !rareList.empty()) {
        chosen = &rareList;
    } else if (Matan::Fortune(chances.legend) && !legendList.empty()) {
        chosen = &legendList;
    } else if (Matan::Fortune(chances.myth) && !mythList.empty()) {
        chosen = &mythList;
    }
    // When no tier is chosen the common list stands in, so the result is null if that is empty,
    // even with items in other tiers.
    if (chosen->empty()) return nullptr;
    // Relies on Rnd leaving out its upper bound; with 3 items the index must be 0, 1 or 2.
    ItemMain* item = (*chosen)[Matan::Rnd(0, static_cast<int>(chosen->size()))].get();
    // Without an inventory nothing is added, yet the item is still returned. The result points to
    // the entry from itemList.
    if (inventory) inventory->AddItem(*item);
    return item;
}

ItemMain* ItemStorage::DropConsumable() {
    return Drop(consumables, {40, 33, 20, 7});
}

ItemMain* ItemStorage::DropWeapons() {
    return Drop(weapons, {55, 25, 15, 5});
}

ItemMain* ItemStorage::DropHead() {
    return Drop(head, {40, 33, 20, 4});
}

ItemMain* ItemStorage::DropBody() {
    return Drop(body, {40, 33, 20, 4});
}

ItemMain* ItemStorage::DropBackpack() {
    return Drop(backpack, {40, 33, 20, 5});
}

ItemMain* ItemStorage::DropStuff() {
    return Drop(stuff, {40, 33, 20, 7});
}
