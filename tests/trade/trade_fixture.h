/*
 * Gives the trade tests short ways to reach the hero, the bag, the trader and the popups of the
 * running main screen. The helpers act through tabs, buttons and sliders as a player would, then
 * tests read the state back through the same objects. Popups are looked up afresh on each call, so
 * a result is current just until the next click or tick.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/item_main.h"
#include "items/item_templates.h"
#include "tests/world/world_fixture.h"
#include "trade/trade_message.h"
#include "trade/trader.h"
#include "trade/trader_slot.h"
#include "ui/message.h"

// The main screen on the game's own content, with the sounds the trade screens play.
class TradeFixture : public WorldFixture {
protected:
    explicit TradeFixture(const std::string& language = "RUS") : WorldFixture(language) {
        AddSounds({"Покупка", "Крафт", "Храп", "Бокалы", "Таблетки", "Кости"});
        // Drops the sounds played while the screen was set up, so tests start from an empty list.
        Played();
    }

    // A reference to the game's one hero record: what a test writes here is what the screens read.
    Hero::Data& hero = Hero::data;
    Inventory& inventory() { return *hero.inventory; }
    // Null when the cell is empty. The index must be that of an existing cell.
    ItemMain* InCell(int index) {
        return inventory().inventory[static_cast<size_t>(index)]->Item();
    }
    const ItemTemplates& items() { return ItemTemplates::Current(); }
    // The result of Find is dereferenced unchecked, so the name has to be one the templates hold.
    const ItemMain& Item(const std::string& nameRus) { return *items().Find(nameRus); }
    // Every usable cell holds something.
    void FillBag() {
        // A negative slot number means that the bag is full and ends the loop.
        while (inventory().FindEmptySlot() >= 0)
            inventory().AddItem(Item("Бинт"));
    }
    int Carried(const std::string& nameRus) {
        int count = 0;
        for (const auto& cell : inventory().inventory) {
            ItemMain* item = cell->Item();
            if (item && item->nameRus == nameRus) ++count;
        }
        return count;
    }

    // Goes by way of the inventory tab so that the town opens anew even when it is already
    // showing.
    void OpenTown() {
        Click("Tabs/InventoryTab");
        Click("Tabs/TownTab");
    }
    void OpenTownTab(const std::string& tab) {
        OpenTown();
        Click("Town/TownTabs/" + tab);
    }
    Trader& trader() { return *scene().Find<Trader>("Town/Trader"); }
    // at() throws on a bad index instead of reading past the end.
    TraderSlot& Offer(int index) { return *trader().randomItemTraderSlot.at(index); }

    // The topmost popup, or null.
    Message* Top() {
        std::vector<Message*> shown = Popups();
        return shown.empty() ? nullptr : shown.back();
    }
    // Null both when there is no popup and when the topmost one is of another kind.
    TradeMessage* TopTrade() { return dynamic_cast<TradeMessage*>(Top()); }
    std::string TopTitle() {
        Message* top = Top();
        // The placeholder makes a missing popup fail a comparison readably instead of crashing on
        // null.
        return top ? top->nameText->text : "<no popup>";
    }
    std::string TopText() {
        Message* top = Top();
        return top ? top->descText->text : "<no popup>";
    }
    void CloseAll() {
        for (Message* popup : Popups())
            popup->CloseMessage();
        Ticks(1);
    }
    // Holds the slider as a finger would until it is full, and lets go.
    void HoldFull(const std::string& path) {
        auto* bar = scene().Find<Slider>(path);
        // These checks end just this helper; the calling test runs on.
        ASSERT_NE(bar, nullptr) << path;
        ASSERT_TRUE(bar->ActiveInHierarchy()) << path;
        Hold(*bar);
    }
};
