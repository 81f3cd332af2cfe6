#pragma once

#include <array>
#include <vector>

#include "engine/node.h"

class ItemMain;
class ItemStorage;
class Label;
class TraderSlot;

// The trade screen. Ten offers drawn from the catalogue when the screen first starts and at
// every in-game hour (slots 0-4 consumables, 5 a weapon, 6 body armour, 7 a helmet, 8 a
// backpack, 9 a material); the trader's cash is refilled at every hour too. Closed, under
// closeTab, from 23:00 to 07:59, as the hour stood when the screen was shown. The goods on offer
// are kept under kStoredKey as they change, so a restart within the hour shows the same ones.
class Trader : public Node {
    ASHEN_NODE(Trader, "trader")
public:
    static constexpr int kSlotCount = 10;
    static constexpr const char* kStoredKey = "traderGoods";

    Ref<ItemStorage> itemStorage;
    std::vector<Ref<TraderSlot>> randomItemTraderSlot;
    Ref<Node> closeTab;
    Ref<Label> traderRublesText;
    Ref<Label> myRublesText;

    using Node::Node;

    void RandomiseAssortment();
    // The stored goods, when each names a template of its slot's kind; false (nothing
    // changed) otherwise. The screen's first start draws only when nothing was loaded.
    bool LoadGoods();
    // The clock's hourly event: new goods, and the cash set by the day and the location.
    static void HourlyRestock();
    // Whether the trader is closed at this hour.
    static bool ClosedAt(int hour);

    void OnEnable() override;
    void OnStart() override;
    void OnFixedTick() override;

private:
    void SaveGoods();
    bool stocked_ = false;
    std::array<const ItemMain*, kSlotCount> storedGoods_{};
    int shownTrader_ = -1;
    int shownMine_ = -1;
};
