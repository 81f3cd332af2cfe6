#pragma once

#include "engine/assets/assets.h"
#include "engine/node.h"

class Image;
class Inventory;
class ItemMain;
class Label;

// One of the trader's ten offers. The slot owns its item (a child node): a copy of a
// catalogue template, replaced at every draw.
class TraderSlot : public Node {
    ASHEN_NODE(TraderSlot, "trader-slot")
public:
    Ref<Inventory> inventory;
    Ref<ItemMain> item;
    Picture uiMask;
    Ref<Label> nameLabel;  // the item's name in its colour, for text front ends

    using Node::Node;

    // The offer, unless there is none or it is being destroyed.
    ItemMain* Item() const;
    // A copy of original becomes the offer; the old one is destroyed.
    void Offer(const ItemMain& original);
    void BuyThisItem();

    void OnCreate() override;
    void OnFixedTick() override;

private:
    Ref<Image> img;
    Ref<ItemMain> named_;  // the item nameLabel was composed for
    bool namedRussian_ = false;
};
