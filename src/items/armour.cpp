/*
 * Runs the shared behaviour of helmets and body armour, from putting them on to storing them. What
 * differs between the two is read from kKind, so the methods have no branch on the kind. Each
 * method hands its work to a helper or to Hero::data, passing the item as itself or as its
 * concrete class. OnCreate sets messager, which the popup, wear, repair and demounting then use.
 */
#include "items/armour.h"

#include "items/armour_text.h"
#include "items/body.h"
#include "items/head.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"

template <>
const ArmourKind<Head> Armour<Head>::kKind = {
    "Image/Шлем/",
    "Дыхание",
    &Messager::SendHeadMessage,
    &Hero::Data::head,
    "]</color> слишком низкая. Нужно отремонтировать этот шлем, иначе он не будет давать "
    "защиты.",
    {"Я не могу разобрать шлем который надет на меня.",
     "I can't demount the helmet that is worn on me."},
};

template <>
const ArmourKind<Body> Armour<Body>::kKind = {
    "Image/Броня/",
    "ДлиннаяМолния",
    &Messager::SendBodyMessage,
    &Hero::Data::body,
    "]</color> слишком низкая. Нужно отремонтировать эту броню, иначе она не сможет меня "
    "защитить в бою.",
    {"Я не могу разобрать бронежилет который уже надет на меня.",
     "I can’t demount the bulletproof that is worn on me."},
};

template <class Kind>
void Armour<Kind>::OnCreate() {
    CreateAs(kKind.pictureFolder, messager);
}

template <class Kind>
void Armour<Kind>::Use() {
    SoundManager::PlaySound(kKind.useSound);
    // ChangeEquipment puts on a copy and destroys this item, unless it is the one already worn, so
    // no member may be touched after this call.
    Hero::data.ChangeEquipment(Self());
}

template <class Kind>
void Armour<Kind>::ComposeDescriptionRus() {
    // The five figures are all int and are matched by position, so a swapped pair would still
    // compile and show wrong numbers.
    description = ArmourDescriptionRus({armor, radArmor, price, durability, weight});
}

template <class Kind>
void Armour<Kind>::ComposeDescriptionEng() {
    description = ArmourDescriptionEng({armor, radArmor, price, durability, weight});
}

template <class Kind>
void Armour<Kind>::FillMainMessage() {
    ComposeDescription();
    if (messager) (messager.get()->*kKind.sendPopup)(Self());
}

template <class Kind>
void Armour<Kind>::DurabilityControl(int d) {
    ApplyWear(*this, messager, durability, messageBool.on, d, kKind.repairWarningRus);
}

template <class Kind>
void Armour<Kind>::Repair() {
    RepairItem(*this, messager, durability);
}

template <class Kind>
void Armour<Kind>::Demount() {
    // Compares addresses, not fields: a spare with the same values as the worn piece does not
    // count as worn.
    bool worn = (Hero::data.*kKind.worn).get() == &Self();
    DemountWearable(*this, messager, durability, worn, kKind.wornRefusal);
}

template <class Kind>
std::string Armour<Kind>::ToJson() const {
    return WriteJson(static_cast<const Kind&>(*this));
}

template <class Kind>
void Armour<Kind>::FromJson(std::string_view text) {
    ReadJson(Self(), text);
}

// The member bodies are in this source file, so other files can link only to the kinds
// instantiated here. A new kind needs its own kKind above and a line here.
template class Armour<Head>;
template class Armour<Body>;
