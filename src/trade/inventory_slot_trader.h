#pragma once

#include "engine/assets/assets.h"
#include "engine/node.h"
#include "items/item_face.h"

class Image;
class Inventory;
class ItemMain;
class Label;

// A mirror of one inventory cell on the trade screen, so a carried item can be sold. It
// owns nothing: its item is the inventory cell's own.
class InventorySlotTrader : public Node {
    ASHEN_NODE(InventorySlotTrader, "inventory-slot-trader")
public:
    Ref<Inventory> inventory;
    int slotNum = 0;
    Ref<ItemMain> item;
    Picture uiMask;
    Ref<Image> frame;      // tinted like the inventory's own cell frame
    Ref<Label> nameLabel;  // the item's name in its colour
    Ref<Node> face;        // shown only while there is something to sell, so lists stay short

    using Node::Node;

    void SellThisItem();

    void OnCreate() override;
    void OnFixedTick() override;

private:
    Ref<Image> img;
    ItemFace shown_;  // what the name last showed
};
