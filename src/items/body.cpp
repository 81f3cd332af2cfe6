/*
 * Gives body armour its picture folder, equip sound, popup and warning texts, and passes the
 * figures and state changes to shared helpers. FillMainMessage recomposes the description before
 * it shows the popup. The worn armour is the copy held in Hero::data, and Demount compares that
 * with this object.
 */
#include "items/body.h"

#include "hero/hero_data.h"
#include "items/armour_text.h"
#include "items/item_text.h"
#include "items/wear.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"

void Body::OnCreate() {
    CreateAs("Image/Броня/", messager);
}

void Body::Use() {
    SoundManager::PlaySound("ДлиннаяМолния");
    // Comes last because the item is destroyed once its copy is worn.
    Hero::data.ChangeEquipment(*this);
}

void Body::ComposeDescriptionRus() {
    description = ArmourDescriptionRus({armor, radArmor, price, durability, weight});
}

void Body::ComposeDescriptionEng() {
    description = ArmourDescriptionEng({armor, radArmor, price, durability, weight});
}

void Body::FillMainMessage() {
    ComposeDescription();
    if (messager) messager->SendBodyMessage(*this);
}

void Body::DurabilityControl(int d) {
    // The text begins by closing the colour tag around the item's name, so it works only as the
    // tail of a longer sentence.
    ApplyWear(*this, messager, durability, messageBool.on, d,
              "]</color> слишком низкая. Нужно отремонтировать эту броню, иначе она не сможет "
              "меня защитить в бою.");
}

void Body::Repair() {
    RepairItem(*this, messager, durability);
}

void Body::Demount() {
    DemountWearable(*this, messager, durability, Hero::data.body == this,
                    {"Я не могу разобрать бронежилет который уже надет на меня.",
                     "I can’t demount the bulletproof that is worn on me."});
}

std::string Body::ToJson() const {
    return WriteJson(*this);
}

void Body::FromJson(std::string_view text) {
    ReadJson(*this, text);
}
