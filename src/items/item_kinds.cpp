/*
 * Maps each kind tag to its item class through one table, whose rows hold functions instantiated
 * for that class. Making and restoring look a row up by tag; comparing looks it up by the object's
 * real class. Restoring reads the tag from the text first, then gives the whole text to the row's
 * function, which fills a fresh item. A new kind needs a row here to be made, restored or
 * compared.
 */
#include "items/item_kinds.h"

#include <nlohmann/json.hpp>
#include <typeinfo>

#include "inventory/inventory.h"

#include "engine/json/parse_json.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/consumables.h"
#include "items/head.h"
#include "items/stored_item.h"
#include "items/stuff.h"
#include "items/weapon.h"

namespace {
constexpr int kMostMoney = 100'000'000;
constexpr int kMostEffect = 1000;  // what one consumable may add to or take from a value

// Only the last five, the effects, may go below zero. Durability ends at 100, the value RepairItem
// restores.
const IntRange kItemRanges[] = {
    {"weight", 0, 1000},
    {"price", 0, kMostMoney},
    {"sellPrice", 0, kMostMoney},
    {"buyPrice", 0, kMostMoney},
    {"minDamage", 0, 10000},
    {"maxDamage", 0, 10000},
    {"requiredSkill", 0, 30},
    {"durability", 0, 100},
    {"armor", 0, 1000},
    {"radArmor", 0, 1000},
    {"slotsCount", 0, kInventoryCellCount},
    {"health", -kMostEffect, kMostEffect},
    {"energy", -kMostEffect, kMostEffect},
    {"hungry", -kMostEffect, kMostEffect},
    {"thirst", -kMostEffect, kMostEffect},
    {"radiation", -kMostEffect, kMostEffect},
};

template <class T>
std::unique_ptr<ItemMain> Make() {
    return std::make_unique<T>();
}

template <class T>
std::unique_ptr<ItemMain> Restore(std::string_view text, std::vector<std::string>& problems) {
    auto item = std::make_unique<T>();
    ReadStoredItem(*item, text, problems);
    return item;
}

// The casts are unchecked: both items must really be of class T, so compare their types before
// calling this through a Kind.
template <class T>
bool Same(const ItemMain& a, const ItemMain& b) {
    return SameFields(static_cast<const T&>(a), static_cast<const T&>(b));
}

struct Kind {
    std::string_view types;
    const std::type_info& type;
    std::unique_ptr<ItemMain> (*make)();
    std::unique_ptr<ItemMain> (*restore)(std::string_view, std::vector<std::string>&);
    SameFieldsOfKind same;
};

template <class T>
constexpr Kind KindOf(std::string_view types) {
    return {types, typeid(T), Make<T>, Restore<T>, Same<T>};
}

// Tags are matched exactly against the "types" text of stored items, so renaming one here leaves
// items stored under the old tag unrestored.
const Kind kKinds[] = {
    KindOf<Weapon>("wepn"),  KindOf<Head>("head"),   KindOf<Body>("body"),
    KindOf<Backpack>("bag"), KindOf<Stuff>("stuff"), KindOf<Consumables>("cons"),
};
}  // namespace

std::span<const IntRange> StoredItemRanges() {
    return kItemRanges;
}

std::unique_ptr<ItemMain> MakeItemOfKind(std::string_view types) {
    for (const Kind& kind : kKinds) {
        if (kind.types == types) return kind.make();
    }
    return nullptr;
}

// Each early return leaves item null and adds one problem that says why.
RestoredItem RestoreItem(std::string_view text) {
    RestoredItem restored;
    auto tree = ParseJson(text);
    if (!tree.is_object()) {
        restored.problems.push_back("not a JSON object");
        return restored;
    }
    auto types = tree.find("types");
    if (types == tree.end() || !types->is_string()) {
        restored.problems.push_back("no kind (types)");
        return restored;
    }
    for (const Kind& kind : kKinds) {
        if (kind.types == types->get_ref<const std::string&>()) {
            restored.item = kind.restore(text, restored.problems);
            return restored;
        }
    }
    restored.problems.push_back("unknown kind \"" + types->get<std::string>() + "\"");
    return restored;
}

SameFieldsOfKind SameStoredFieldsOf(const ItemMain& item) {
    for (const Kind& kind : kKinds) {
        // typeid of a reference gives the object's own class, and the match is exact: a class
        // derived from Weapon would not find Weapon's row.
        if (kind.type == typeid(item)) return kind.same;
    }
    return nullptr;
}

bool SameStoredFields(const ItemMain& a, const ItemMain& b) {
    // Must come before the comparison, whose casts rely on both items being of one class.
    if (typeid(a) != typeid(b)) return false;
    SameFieldsOfKind same = SameStoredFieldsOf(a);
    return same && same(a, b);
}
