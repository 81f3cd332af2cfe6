#pragma once

#include "engine/assets/assets.h"
#include "engine/node.h"
#include "engine/store/written_value.h"
#include "items/item_face.h"
#include "items/stored_item_text.h"

class ItemMain;
class Image;
class Label;

// One cell of the inventory grid. The cell owns its item (a child node) and stores it under
// its own name, which is a store key and must stay unique and stable.
class InventorySlot : public Node {
    ASHEN_NODE(InventorySlot, "inventory-slot")
public:
    Ref<ItemMain> item;
    bool usable = true;  // within the worn backpack's slots; set by the inventory
    // What the cell last showed of its item and of itself, beside them: all are read every
    // tick.
    ItemFace shown;
    bool shownUsable = true;
    Picture uiMask;        // shown while the cell is empty
    Ref<Image> frame;      // tinted for the worn backpack
    Ref<Label> nameLabel;  // the item's name in its colour, for front ends that show text

    using Node::Node;

    // The item, unless the cell is empty or its item is being destroyed.
    ItemMain* Item() const;
    // A new copy of original goes into the cell, replacing what it held.
    void Put(const ItemMain& original);
    void Empty();
    // The item of `from` moves here as it is (its own flags and all); `from` is left empty.
    void MoveFrom(InventorySlot& from);

    void OpenThisSlot();
    void Save();
    // A stored text that cannot be taken whole is told to the store (which keeps a copy);
    // what can be read of it still comes into the cell.
    void Load();

    void OnCreate() override;
    void OnFixedTick() override;

private:
    void Hold(ItemMain& held);
    // The icon: the cell's first child if it is an image, else that child's first image.
    Image* FirstImageOfFirstChild() const;
    Ref<Image> img;
    StoredItemText stored_;
    WrittenValue written_;  // version 0: the key deleted for an empty cell
    bool loaded_ = false;
};
