/*
 * Builds the trade screen's nodes and wires them to the hero. AddTraderPanel creates the Trader,
 * its purse labels and a goods column; AddOffers fills the column with the slots the trader sells
 * from, and AddMirror adds one sell cell per inventory cell. A press on a slot's button goes to
 * that slot's BuyThisItem or SellThisItem. The stored goods are loaded only once the catalogue and
 * the slot list are in place.
 */
#include "screens/trade_panel.h"

#include <string>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "hero/hero.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "items/item_storage.h"
#include "trade/inventory_slot_trader.h"
#include "trade/trade_message.h"
#include "trade/trader.h"
#include "trade/trader_slot.h"
#include "ui/cover.h"
#include "ui/language_component.h"
#include "ui/messager.h"

namespace {
// The slot's first child is its button, whose first child is the icon.
Button& AddFace(Node& slot, Ref<Label>& nameLabel) {
    auto& face = slot.Add<Button>("Open");
    face.Add<Image>("Icon");
    nameLabel = face.Add<Label>("Name", "");
    return face;
}

void AddOffers(Node& goods, Trader& trader, Inventory* inventory) {
    auto& offers = goods.Add<Grid>("Offers");
    offers.columns = 2;
    offers.framed = true;
    offers.title = Hero::data.Text("Товары", "Goods");
    for (int i = 0; i < Trader::kSlotCount; ++i) {
        auto& slot = offers.Add<TraderSlot>("Offer" + std::to_string(i));
        slot.inventory = inventory;
        Ref<TraderSlot> self(slot);
        AddFace(slot, slot.nameLabel).AddListener([self] {
            if (self) self->BuyThisItem();
        });
        // The position in this list matters: the trader picks the catalogue list and the stored
        // name of an offer by the same index, so slots must be appended in order.
        trader.randomItemTraderSlot.emplace_back(slot);
    }
}

void AddMirror(Node& goods, Inventory& inventory) {
    auto& mine = goods.Add<Grid>("Mine");
    mine.columns = 2;
    mine.framed = true;
    mine.title = Hero::data.Text("Мои вещи: что продать", "My things: what to sell");
    // The cells are counted once, here, so the inventory must already have its cells when the
    // panel is built.
    for (size_t i = 0; i < inventory.inventory.size(); ++i) {
        auto& slot = mine.Add<InventorySlotTrader>("Sell" + std::to_string(i));
        slot.inventory = inventory;
        slot.slotNum = static_cast<int>(i);
        Ref<InventorySlotTrader> self(slot);
        Button& face = AddFace(slot, slot.nameLabel);
        face.AddListener([self] {
            if (self) self->SellThisItem();
        });
        slot.face = face;
        // Added after the face, so the button stays the slot's first child, where the icon is
        // looked up.
        slot.frame = slot.Add<Image>("Frame");
    }
}
}  // namespace

Trader& AddTraderPanel(Node& parent, Scene& scene, Hero& hero) {
    if (hero.messager) AddTradePopupTemplate(*hero.messager);
    auto& trader = parent.Add<Trader>("Trader");
    trader.itemStorage = scene.Find<ItemStorage>("ItemStorage");

    auto& purses = trader.Add<Row>("Purses");
    purses.spacing = 2;
    AddTranslatedLabel(purses, "TraderCaption", "У торговца:", "The trader has:");
    trader.traderRublesText = purses.Add<Label>("TraderRubles", "");
    AddTranslatedLabel(purses, "MyCaption", "У меня:", "I have:");
    trader.myRublesText = purses.Add<Label>("MyRubles", "");

    auto& closed = trader.Add<Cover>("Closed");
    AddTranslatedLabel(closed, "Text", "Торговец спит. Лавка открыта с 08:00 до 23:00.",
                       "The trader is asleep. The stall is open from 08:00 to 23:00.");
    auto& goods = trader.Add<Column>("Goods");
    AddOffers(goods, trader, hero.inventory.get());
    // Without an inventory the offers are still built, holding a null inventory, and the sell grid
    // is left out.
    if (hero.inventory) AddMirror(goods, *hero.inventory);
    closed.covered = goods;
    // Starts uncovered; Trader::OnEnable sets the cover by the hour.
    ShowCover(closed, false);
    trader.closeTab = closed;

    hero.trader = trader;
    // HourlyRestock is static and reaches the trader through this reference.
    Hero::data.trader = trader;
    // The goods of this hour as they were stored, before the hero tells what could not be read.
    trader.LoadGoods();
    // The hour passes whether or not the trade screen was ever opened.
    Hero::Data::hourEvent.Subscribe(&trader, [] { Trader::HourlyRestock(); });
    return trader;
}
