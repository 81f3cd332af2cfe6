/*
 * Applies food, drink and medicine to the hero and describes beforehand what they will do. Use
 * plays a sound, removes and adds effects, changes the hero's values and then destroys the item.
 * Compose and Use both work out the medicine bonus, so a change to the formula must be made in
 * both or the popup will promise a different amount. The two languages share Compose and differ in
 * their labels.
 */
#include "items/consumables.h"

#include "hero/effect_names.h"
#include "hero/hero_data.h"
#include "items/item_text.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"

namespace {
// The positive label carries a plus sign because to_string writes none; the negative one leaves it
// out, since the number brings its own minus.
struct ValueLabels {
    const char* positive;
    const char* negative;
};

struct ConsumableLabels {
    ValueLabels health;
    ValueLabels energy;
    ValueLabels hungry;
    ValueLabels thirst;
    ValueLabels radiation;
    const char* weight;
    const char* price;
    const char* removeEffect;
    const char* addEffect;
};

// Radiation takes the opposite colours: more of it is bad.
const ConsumableLabels kRus = {
    {"Здоровье: <color=lime>+", "Здоровье: <color=red>"},
    {"Энергия: <color=lime>+", "Энергия: <color=red>"},
    {"Голод: <color=lime>+", "Голод: <color=red>"},
    {"Жажда: <color=lime>+", "Жажда: <color=red>"},
    {"Радиация: <color=red>+", "Радиация: <color=lime>"},
    "Вес: <color=white>",
    "Ср.Цена: <color=white>",
    "\n<color=lime>Снимает эффект: ",
    "\n<color=orange>Добавляет эффект: ",
};

const ConsumableLabels kEng = {
    {"Health: <color=lime>+", "Health: <color=red>"},
    {"Energy: <color=lime>+", "Energy: <color=red>"},
    {"Hunger: <color=lime>+", "Hunger: <color=red>"},
    {"Thirst: <color=lime>+", "Thirst: <color=red>"},
    {"RADS: <color=red>+", "RADS: <color=lime>"},
    "Weight: <color=white>",
    "Av.Price: <color=white>",
    "\n<color=lime>Remove effect: ",
    "\n<color=orange>Add effect: ",
};

// For energy 5 the line reads +5 in lime, for -5 it reads -5 in red, and 0 adds no line, so the
// popup lists only values the item changes.
void AppendValueLine(std::string& text, const ValueLabels& labels, int value) {
    if (value == 0) return;
    text += value > 0 ? labels.positive : labels.negative;
    text += std::to_string(value) + "</color>\n";
}

std::string Compose(const Consumables& item, const ConsumableLabels& labels) {
    std::string text;
    // Zero or negative health earns no bonus and takes the plain path, where 0 leaves the line
    // out.
    if (item.health > 0) {
        // Shows the medicine bonus that use adds.
        text += labels.health.positive;
        // Integer division drops the half: health 20 with medicine 5 shows +20 (+2), and Use then
        // passes 22 to HealthControl.
        text += std::to_string(item.health) + "</color><color=yellow>(+" +
                std::to_string(Hero::data.medicine / 2) + ")</color>\n";
    } else {
        AppendValueLine(text, labels.health, item.health);
    }
    AppendValueLine(text, labels.energy, item.energy);
    AppendValueLine(text, labels.hungry, item.hungry);
    AppendValueLine(text, labels.thirst, item.thirst);
    AppendValueLine(text, labels.radiation, item.radiation);
    text += labels.weight;
    text += std::to_string(item.weight) + "</color>\n";
    AppendPriceLine(text, labels.price, item.price);
    // The effect labels start with their own line break, unlike the value lines above, which end
    // with one.
    if (!item.removeEffect.empty()) {
        text += labels.removeEffect;
        text += ShownEffectName(item.removeEffect) + "</color>";
    }
    if (!item.addEffect.empty()) {
        text += labels.addEffect;
        text += ShownEffectName(item.addEffect) + "</color>";
    }
    return text;
}
}  // namespace

void Consumables::OnCreate() {
    CreateAs("Image/Расходники/", messager);
}

void Consumables::Use() {
    // An item that names no sound of its own gets the default one.
    SoundManager::PlaySound(audioName.empty() ? "Кнопка1" : audioName);
    Hero::Data& hero = Hero::data;
    // Removal runs first, so it cannot take away the effect that this same item adds on the next
    // line.
    hero.RemoveEffect(removeEffect);
    hero.GetEffect(addEffect);
    // The bonus adds to healing and does not soften harm: -10 stays -10 whatever the medicine. At
    // 0 neither call is made, so medicine alone never heals.
    if (health > 0) hero.HealthControl(health + hero.medicine / 2);
    if (health < 0) hero.HealthControl(health);
    // Made also for 0, so the rules at the hero's present level run on every use.
    hero.EnergyControl(energy);
    hero.HungryControl(hungry);
    hero.ThirstControl(thirst);
    hero.RadsControl(radiation);
    // Must stay last, because the calls above still read this item's fields.
    Destroy(this);
}

void Consumables::ComposeDescriptionRus() {
    description = Compose(*this, kRus);
}

void Consumables::ComposeDescriptionEng() {
    description = Compose(*this, kEng);
}

void Consumables::FillMainMessage() {
    ComposeDescription();
    if (messager) messager->SendConsumablesMessage(*this);
}

std::string Consumables::ToJson() const {
    return WriteJson(*this);
}

void Consumables::FromJson(std::string_view text) {
    ReadJson(*this, text);
}
