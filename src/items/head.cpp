/*
 * Supplies the helmet's picture folder, equip sound, popup and texts, and leaves figures and state
 * changes to shared helpers. OnCreate has to come first, since it sets the messager that the
 * popup, wear, repair and demounting rely on. Hero::data holds the worn helmet, the object Demount
 * checks against.
 */
#include "items/head.h"

#include "hero/hero_data.h"
#include "items/armour_text.h"
#include "items/item_text.h"
#include "items/wear.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"

void Head::OnCreate() {
    CreateAs("Image/Шлем/", messager);
}

void Head::Use() {
    // Heard on every use, even when ChangeEquipment then refuses because this helmet is already
    // worn.
    SoundManager::PlaySound("Дыхание");
    Hero::data.ChangeEquipment(*this);
}

void Head::ComposeDescriptionRus() {
    // The order must match ArmourFigures, as nothing but position ties a number to its label.
    description = ArmourDescriptionRus({armor, radArmor, price, durability, weight});
}

void Head::ComposeDescriptionEng() {
    description = ArmourDescriptionEng({armor, radArmor, price, durability, weight});
}

void Head::FillMainMessage() {
    ComposeDescription();
    if (messager) messager->SendHeadMessage(*this);
}

void Head::DurabilityControl(int d) {
    ApplyWear(*this, messager, durability, messageBool.on, d,
              "]</color> слишком низкая. Нужно отремонтировать этот шлем, иначе он не будет давать "
              "защиты.");
}

void Head::Repair() {
    RepairItem(*this, messager, durability);
}

void Head::Demount() {
    DemountWearable(*this, messager, durability, Hero::data.head == this,
                    {"Я не могу разобрать шлем который надет на меня.",
                     "I can't demount the helmet that is worn on me."});
}

std::string Head::ToJson() const {
    return WriteJson(*this);
}

void Head::FromJson(std::string_view text) {
    ReadJson(*this, text);
}
