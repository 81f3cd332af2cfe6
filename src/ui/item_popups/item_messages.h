#pragma once

#include "engine/assets/assets.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "ui/message.h"

// What every item popup shows beside its texts: the item's picture, tinted in its quality
// colour. The popup keeps the item only inside its buttons' actions and owns nothing.
class ItemMessage : public Message {
    ASHEN_NODE(ItemMessage, "popup")
public:
    Ref<Image> image;
    Picture sprite;  // put into image when the popup starts

    using Message::Message;
    void OnStart() override;
};

class ItemMain;

// Puts item on a fresh popup: its picture, tint, quality, name and description as the item
// composed them just now. The message log keeps what the popup says.
void ShowItem(ItemMessage& popup, const ItemMain& item);

// Weapons, helmets, body armour and backpacks: put on, repair, take apart.
class WearableMessage : public ItemMessage {
    ASHEN_NODE(WearableMessage, "popup")
public:
    Ref<Button> useButton;
    Ref<Button> repairButton;
    Ref<Button> demountButton;
    Ref<Button> demountConfirmButton;  // hidden until Demount is pressed: it destroys the item

    using ItemMessage::ItemMessage;
};

class WeaponMessage : public WearableMessage {
    ASHEN_NODE(WeaponMessage, "popup")
public:
    using WearableMessage::WearableMessage;
};

class HeadMessage : public WearableMessage {
    ASHEN_NODE(HeadMessage, "popup")
public:
    using WearableMessage::WearableMessage;
};

class BodyMessage : public WearableMessage {
    ASHEN_NODE(BodyMessage, "popup")
public:
    using WearableMessage::WearableMessage;
};

class BackpackMessage : public WearableMessage {
    ASHEN_NODE(BackpackMessage, "popup")
public:
    using WearableMessage::WearableMessage;
};

// Materials can only be taken apart.
class StuffMessage : public ItemMessage {
    ASHEN_NODE(StuffMessage, "popup")
public:
    Ref<Button> demountButton;
    Ref<Button> demountConfirmButton;  // hidden until Demount is pressed: it destroys the item

    using ItemMessage::ItemMessage;
};

// Food, drink and medicine: one button that uses it up.
class ConsumablesMessage : public ItemMessage {
    ASHEN_NODE(ConsumablesMessage, "popup")
public:
    Ref<Button> useButton;

    using ItemMessage::ItemMessage;
};
