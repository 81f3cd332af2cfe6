/*
 * Shows the trade popup for one item and ties its button to the purchase or the sale. Both
 * directions run through SendTradeMessage, with a TradeForm supplying what differs between them.
 * AddTradePopupTemplate has to run first, since without a stored template no popup is shown.
 */
#include "trade/trade_message.h"

#include <string>

#include "hero/hero_data.h"
#include "items/item_main.h"
#include "ui/messager.h"
#include "ui/popup_template.h"

namespace {
// Pointers to members name the price, label, buttons and action without an object; they are
// applied to the popup copy and the item at each call.
struct TradeForm {
    const char* rus;
    const char* eng;
    int ItemMain::*price;
    Ref<Label> TradeMessage::*text;
    Ref<Button> TradeMessage::*shown;
    Ref<Button> TradeMessage::*hidden;
    void (ItemMain::*trade)();
};

const TradeForm kBuy = {"Купить(-",
                        "Buy(-",
                        &ItemMain::buyPrice,
                        &TradeMessage::buyText,
                        &TradeMessage::buyButton,
                        &TradeMessage::sellButton,
                        &ItemMain::BuyItem};
const TradeForm kSell = {"Продать(+",
                         "Sell(+",
                         &ItemMain::sellPrice,
                         &TradeMessage::sellText,
                         &TradeMessage::sellButton,
                         &TradeMessage::buyButton,
                         &ItemMain::SellItem};

void SendTradeMessage(Messager& messager, ItemMain& item, const TradeForm& form) {
    if (!messager.tradeMessage) return;
    TradeMessage& popup = messager.ShowCopy(*messager.tradeMessage);
    ShowItem(popup, item);
    if (const Ref<Label>& label = popup.*form.text) {
        // The form's text ends in the opening bracket and the sign, so a purchase at 110 reads
        // Buy(-110₽).
        label->text =
            Hero::data.Text(form.rus, form.eng) + std::to_string(item.*form.price) + "₽)";
    }
    if (const Ref<Button>& hidden = popup.*form.hidden) hidden->SetActive(false);
    const Ref<Button>& shown = popup.*form.shown;
    if (!shown) return;
    shown->SetActive(true);
    // A sold item is gone, and a restock replaces an offer: the popup goes with its item,
    // so nothing can be traded twice through it.
    Ref<ItemMain> target(item);
    Ref<Message> self(popup);
    // An item with a pending destroy request can still be reached through target, so both states
    // count as gone.
    auto gone = [target] { return !target || target->IsDestroyRequested(); };
    shown->AddListener([target, self, gone, trade = form.trade] {
        if (!gone()) (target.get()->*trade)();
        // Tested again after the trade: a completed sale has destroyed the item, so the popup
        // closes. A purchase leaves the offer in place and a refusal changes nothing, so in both
        // cases the popup stays open.
        if (gone() && self) self->CloseMessage();
    });
}
}  // namespace

void Messager::SendTradeMessageBuy(ItemMain& item) {
    SendTradeMessage(*this, item, kBuy);
}

void Messager::SendTradeMessageSell(ItemMain& item) {
    SendTradeMessage(*this, item, kSell);
}

void AddTradePopupTemplate(Messager& messager) {
    auto& popup = messager.Add<TradeMessage>("TradeMessage");
    popup.image = popup.Add<Image>("Image");
    AddPopupParts(popup);
    auto& buy = popup.Add<Button>("Buy");
    popup.buyButton = buy;
    popup.buyText = buy.Add<Label>("Label", "Купить");
    auto& sell = popup.Add<Button>("Sell");
    popup.sellButton = sell;
    popup.sellText = sell.Add<Label>("Label", "Продать");
    // This is the node SendTradeMessage copies for each trade, so its buttons get their listeners
    // on the copies and not here.
    messager.tradeMessage = popup;
}
