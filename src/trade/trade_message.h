#pragma once

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "ui/item_popups/item_messages.h"

// The trade popup: the item's picture, texts and price, and one of its two buttons. It keeps
// the item only inside its button's action and owns nothing.
class TradeMessage : public ItemMessage {
    ASHEN_NODE(TradeMessage, "popup")
public:
    Ref<Label> sellText;
    Ref<Label> buyText;
    Ref<Button> sellButton;
    Ref<Button> buyButton;

    using ItemMessage::ItemMessage;
};

class Messager;

// Gives the popup service its hidden trade popup template: the parts of every popup, the
// Image "Image" and the buttons "Buy" and "Sell" with their labels "Label".
void AddTradePopupTemplate(Messager& messager);
