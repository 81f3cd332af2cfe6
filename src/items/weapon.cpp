/*
 * Gives weapons their descriptions, the skill check before equipping, and their part in the shared
 * wear rules. One Compose routine serves both languages through a label table. Wear, repair and
 * taking apart go to the functions in wear, which receive this weapon's durability; ApplyWear and
 * RepairItem change it in place.
 */
#include "items/weapon.h"

#include "hero/hero_data.h"
#include "items/item_text.h"
#include "items/wear.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"

namespace {
// Every label leaves a colour tag open, and the code that appends the value closes it. The rows of
// kRus and kEng are positional, so a new field needs the same place in both.
struct WeaponLabels {
    bool english;
    const char* damage;
    const char* type;
    const char* price;
    const char* durabilityLime;
    const char* durabilityRed;
    const char* weight;
    const char* lightSkill;
    const char* heavySkill;
};

const WeaponLabels kRus = {
    false,
    "Урон: <color=lime>",
    "\nТип: <color=lime>",
    "\nСР.Цена: <color=white>",
    "\nПрочность: <color=lime>",
    "\nПрочность: <color=red>",
    "\nВес: <color=white>",
    "\n<color=yellow>ТРЕБУЕМЫЙ НАВЫК ВЛАДЕНИЯ ЛЕГКИМ ОРУЖИЕМ: ",
    "\n<color=yellow>ТРЕБУЕМЫЙ НАВЫК ВЛАДЕНИЯ ТЯЖЕЛЫМ ОРУЖИЕМ: ",
};

const WeaponLabels kEng = {
    true,
    "Damage: <color=lime>",
    "\nType: <color=lime>",
    "\nAv.Price: <color=white>",
    "\nDurability: <color=lime>",
    "\nDurability: <color=red>",
    "\nWeight: <color=white>",
    "\n<color=yellow>LIGHT WEAPON REQUIRED SKILL: ",
    "\n<color=yellow>HEAVY WEAPON REQUIRED SKILL: ",
};

// Use and Compose compare the stored category with these two words exactly, so content must spell
// them the same way.
constexpr const char* kLight = "Легкое";
constexpr const char* kHeavy = "Тяжелое";

std::string Compose(const Weapon& weapon, const WeaponLabels& labels) {
    std::string text = labels.damage;
    text += std::to_string(weapon.minDamage) + "-" + std::to_string(weapon.maxDamage) + "</color>";
    text += labels.type;
    // The stored category stays Russian; an English player reads it in English.
    std::string category = weapon.category;
    if (labels.english && category == kLight) category = "Light";
    if (labels.english && category == kHeavy) category = "Heavy";
    text += category + "</color>";
    AppendPriceLine(text, labels.price, weapon.price);
    AppendDurabilityLine(text, labels.durabilityLime, labels.durabilityRed, weapon.durability);
    text += labels.weight;
    text += std::to_string(weapon.weight) + "</color>";
    // Tests weapon.category, not the local copy, which may already hold the English word.
    if (weapon.category == kLight) text += labels.lightSkill;
    if (weapon.category == kHeavy) text += labels.heavySkill;
    if (weapon.category == kLight || weapon.category == kHeavy) {
        text += std::to_string(weapon.requiredSkill) + "</color>";
    }
    return text;
}
}  // namespace

void Weapon::OnCreate() {
    CreateAs("Image/Оружие/", messager);
}

void Weapon::Use() {
    // Left unset here because each branch below either assigns it or returns.
    int skill;
    std::string refusal;
    if (category == kLight) {
        skill = Hero::data.lightWeapon;
        refusal =
            InLanguage("Мой навык владения <color=yellow>ЛЕГКИМ</color> оружием ниже требуемого.",
                       "My skill <color=yellow>LIGHT WEAPON</color> below required.");
    } else if (category == kHeavy) {
        skill = Hero::data.heavyWeapon;
        refusal =
            InLanguage("Мой навык владения <color=yellow>ТЯЖЕЛЫМ</color> оружием ниже требуемого.",
                       "My skill <color=yellow>HEAVY WEAPON</color> below required.");
    } else {
        return;  // a weapon of no known category cannot be taken in hand
    }
    // Equal skill is enough: with requiredSkill 3, a skill of 3 passes and 2 is refused.
    if (skill < requiredSkill) {
        Tell(messager, InLanguage("Ошибка", "Error"), refusal);
        return;
    }
    SoundManager::PlaySound("Перезарядка");
    Hero::data.ChangeEquipment(*this);
}

void Weapon::ComposeDescriptionRus() {
    description = Compose(*this, kRus);
}

void Weapon::ComposeDescriptionEng() {
    description = Compose(*this, kEng);
}

void Weapon::FillMainMessage() {
    // Composed anew first, since durability may have changed since the last description.
    ComposeDescription();
    if (messager) messager->SendWeaponMessage(*this);
}

void Weapon::DurabilityControl(int d) {
    // The flag goes by reference, so ApplyWear remembers between calls that the warning was sent.
    ApplyWear(*this, messager, durability, messageBool.on, d,
              "]</color> слишком низкая. Нужно отремонтировать это оружие, иначе оно будет часто "
              "давать осечки.");
}

void Weapon::Repair() {
    RepairItem(*this, messager, durability);
}

void Weapon::Demount() {
    // Compares identity, not contents: a second weapon with the same fields can still be taken
    // apart. At durability 60 and weight 3 it yields 60 / 5 + 2 * 3 = 18 parts.
    DemountWearable(*this, messager, durability, Hero::data.weapon == this,
                    {"Я не могу разобрать оружие которое уже находится в моих руках.",
                     "I can’t demount the weapon that is already in my hands."});
}

std::string Weapon::ToJson() const {
    return WriteJson(*this);
}

void Weapon::FromJson(std::string_view text) {
    ReadJson(*this, text);
}
