#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"

class InventorySlot;
class ItemMain;
class Label;
class Messager;

// The cells of the hero's grid: at least as many as the largest backpack's slotsCount.
inline constexpr int kInventoryCellCount = 30;
// What a cell beyond the worn backpack shows in its text.
inline constexpr const char* kUnusableMark = "×";

// The hero's grid of item cells. Only the first slotsCount cells of the worn backpack take
// new items; the cells beyond keep, show, store and weigh whatever they hold.
class Inventory : public Node {
    ASHEN_NODE(Inventory, "inventory")
public:
    std::vector<Ref<InventorySlot>> inventory;  // every cell, in order
    Ref<Messager> messager;
    Ref<Label> weightText;
    Ref<Label> slotsText;  // how many cells the backpack gives, and what the mark means
    static int weight;     // carried: every cell's items plus the four worn ones

    using Node::Node;

    int FindEmptySlot() const;  // the first empty usable cell, or -1
    void AddItem(const ItemMain& item);
    // The same add 0.03 seconds later, so that a cell freed in this step is free by then.
    // It adds a copy of item as it is now. With no usable cell free by then, orInto takes it
    // if it is still empty: a worn item that gives way to one from beyond the backpack's
    // cells goes into the cell that one left instead of being lost.
    void AddItemAfterUpdate(const ItemMain& item, Ref<InventorySlot> orInto = {});
    // Items on their way into a cell by AddItemAfterUpdate: until they land, the cells and
    // the worn items are not one whole state, and no add, showing or tick stores them.
    int ItemsInTransit() const { return inTransit_; }
    bool DeleteItem(const std::string& n);
    bool FindItem(const std::string& n) const;
    void CalculateInventoryWeight();
    void SlotsUpload();
    void SortsInventory();
    void SaveInventorySlots();
    void LoadInventorySlots();
    void DeleteAllInventory();

    void OnStart() override;
    void OnEnable() override;
    void OnFixedTick() override;

private:
    // What the weight line last showed: the language, the weight and the limit.
    struct ShownWeight {
        bool russian;
        int weight, maxWeight;
        bool operator==(const ShownWeight&) const = default;
    };
    std::optional<ShownWeight> shownWeight;
    int UsableCount() const;
    void AddInto(const ItemMain& item, InventorySlot* orInto);
    int inTransit_ = 0;
    InventorySlot* SlotAt(size_t index) const;
    InventorySlot* SlotHolding(const std::string& n) const;  // the first, by nameRus
};
