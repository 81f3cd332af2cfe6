#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/widgets/color.h"

class Inventory;
class ItemMain;

// The catalogue of item templates, one list per kind, and the loot draws. One per game
// screen, tagged "ItemStorage".
class ItemStorage : public Node {
    ASHEN_NODE(ItemStorage, "item-storage")
public:
    Ref<Inventory> inventory;
    // Templates in the content's order; a template listed twice drops twice as often.
    std::vector<Ref<ItemMain>> consumables;
    std::vector<Ref<ItemMain>> weapons;
    std::vector<Ref<ItemMain>> head;
    std::vector<Ref<ItemMain>> body;
    std::vector<Ref<ItemMain>> backpack;
    std::vector<Ref<ItemMain>> stuff;
    static Color commonColor;
    static Color rareColor;
    static Color legendColor;
    static Color mythColor;
    // The last sorted kind's templates by quality; they own nothing.
    std::vector<Ref<ItemMain>> commonList;
    std::vector<Ref<ItemMain>> rareList;
    std::vector<Ref<ItemMain>> legendList;
    std::vector<Ref<ItemMain>> mythList;

    using Node::Node;

    void FillRarityLists(const std::vector<Ref<ItemMain>>& itemList);

    // Each draws a template by quality, puts a copy into the inventory and returns the
    // template; null only when the kind has no common template to fall back on.
    ItemMain* DropConsumable();
    ItemMain* DropWeapons();
    ItemMain* DropHead();
    ItemMain* DropBody();
    ItemMain* DropBackpack();
    ItemMain* DropStuff();

    // The colours of a quality value; enemies share them.
    static Color SwitchQualityColor(std::string_view quality);
    static std::string SwitchQualityColorHex(std::string_view quality);
    static Color SwitchQualityColor(const ItemMain& item);
    static std::string SwitchQualityColorHex(const ItemMain& item);
    static std::string SwitchQualityText(const ItemMain& item);

private:
    struct TierChances {
        int common;
        int rare;
        int legend;
        int myth;
    };
    ItemMain* Drop(const std::vector<Ref<ItemMain>>& itemList, TierChances chances);
};
