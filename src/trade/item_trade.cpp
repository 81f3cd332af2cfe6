/*
 * Carries an item through a trade: FillTradeMessage works out the price and opens the popup, then
 * BuyItem or SellItem moves the rubles at the price kept in the item. Both refuse with a message
 * before anything has changed. A purchase hands the item to the inventory to add, while a sale
 * destroys the item itself.
 */
#include "engine/scene.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "items/item_main.h"
#include "items/item_text.h"
#include "sound/sound_manager.h"
#include "trade/trade_prices.h"
#include "ui/messager.h"

void ItemMain::FillTradeMessage(bool buy) {
    messager = FindWithTag<Messager>("Messager");
    ComposeDescription();
    if (!messager) return;
    MarkChanged();
    if (buy) {
        // Kept in the item because BuyItem charges this field and does not work it out again: a
        // price of 100 is charged as 110.
        buyPrice = BuyPriceOf(price);
        messager->SendTradeMessageBuy(*this);
    } else {
        sellPrice = SellPriceOf(price);
        messager->SendTradeMessageSell(*this);
    }
}

void ItemMain::BuyItem() {
    Hero::Data& hero = Hero::data;
    Inventory* inventory = hero.inventory.get();
    // Room is looked at before money.
    if (!inventory || inventory->FindEmptySlot() == -1) {
        Tell(messager, hero.Text("Не могу купить", "Can’t buy"),
             hero.Text("В моем рюкзаке не хватает места для новых предметов.",
                       "There is no room in my backpack for new items."));
        return;
    }
    if (hero.rubles < buyPrice) {
        Tell(messager, hero.Text("Недостаточно средств", "Not enough rubles"),
             hero.Text("Мне не хватает денег на покупку: ", "I don’t have enough money to buy: ") +
                 names + ".");
        return;
    }
    // The payment joins the trader's cash, so it can fund the hero's sales until HourlyRestock
    // sets the cash anew.
    hero.rubles -= buyPrice;
    hero.traderRubles += buyPrice;
    SoundManager::PlaySound("Покупка");
    // The offer stays with the trader; the hero gets a copy.
    inventory->AddItem(*this);
}

void ItemMain::SellItem() {
    Hero::Data& hero = Hero::data;
    // Equal cash is enough: at a sellPrice of 40, a trader holding 40 buys and ends at 0.
    if (hero.traderRubles < sellPrice) {
        Tell(messager, hero.Text("Ошибка", "Error"),
             hero.Text("У торговца не хватает рублей для покупки этого предмета.",
                       "The trader does not have enough rubles to buy this item."));
        return;
    }
    SoundManager::PlaySound("Покупка");
    hero.rubles += sellPrice;
    hero.traderRubles -= sellPrice;
    Destroy(this);
}
