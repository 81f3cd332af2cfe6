#pragma once

#include <string>

#include "engine/node.h"

class ItemMain;
class Slider;

// One recipe of the workbench: two carried items by Russian name and some parts make a copy
// of craftItem, a catalogue template.
class Craft : public Node {
    ASHEN_NODE(Craft, "craft")
public:
    Ref<ItemMain> craftItem;
    std::string FirstCraftItemName;
    std::string SecondCraftItemName;
    int commonDetailsCraft = 0;
    int rareDetailsCraft = 0;

    using Node::Node;

    // Bound to the recipe's hold-to-act slider: crafts once the slider is above 99. The
    // result reaches the inventory 0.03 seconds later, when the ingredients' cells are free.
    void CraftItemStart(const Slider& slider);

private:
    void CraftItem();
};
