#pragma once

#include <string>

#include "engine/node.h"
#include "ui/message.h"

class TradeMessage;
class WeaponMessage;
class HeadMessage;
class BodyMessage;
class BackpackMessage;
class StuffMessage;
class ConsumablesMessage;
class Weapon;
class Head;
class Body;
class Backpack;
class Stuff;
class Consumables;
class ItemMain;

// The popup service, one per screen, tagged "Messager". Every popup it shows is a fresh copy
// of one of its templates; any number may be open at once.
class Messager : public Node {
    ASHEN_NODE(Messager, "messager")
public:
    Ref<Message> message;
    Ref<TradeMessage> tradeMessage;
    Ref<WeaponMessage> weaponMessage;
    Ref<HeadMessage> headMessage;
    Ref<BodyMessage> bodyMessage;
    Ref<BackpackMessage> backpackMessage;
    Ref<StuffMessage> stuffMessage;
    Ref<ConsumablesMessage> consumablesMessage;

    using Node::Node;

    // The plain popup, with its sound; the shown copy is returned for the rare caller that
    // words more of it.
    Message& SendStandartMessage(const std::string& messageName,
                                 const std::string& messageDescription);

    // The item popups, with the actions that fit the item's kind.
    void SendWeaponMessage(Weapon& weapon);
    void SendHeadMessage(Head& head);
    void SendBodyMessage(Body& body);
    void SendBackpackMessage(Backpack& backpack);
    void SendStuffMessage(Stuff& stuff);
    void SendConsumablesMessage(Consumables& consumables);
    // The trade popup in its buy or its sell form (trade/trade_message.cpp).
    void SendTradeMessageBuy(ItemMain& item);
    void SendTradeMessageSell(ItemMain& item);

    // A shown copy of a popup template: placed at the top of the scene, given its drawing
    // order and the camera tagged "MainCamera". The caller fills in its texts.
    template <class T>
    T& ShowCopy(const T& popupTemplate) {
        return static_cast<T&>(ShowCopyOf(popupTemplate));
    }

private:
    Message& ShowCopyOf(const Message& popupTemplate);
};
