/*
 * Mirrors the global hero record on the status panel. The portrait is loaded once at start;
 * everything else is refreshed each fixed tick. The tick hands the worn items to their cells,
 * gathers the numbers into a Shown snapshot and calls Compose only when it differs from the last
 * one. Bars are moved outside that check, because they need many ticks to glide to a value that
 * changed once.
 */
#include "ui/hero_main_info.h"

#include <algorithm>
#include <string>

#include "engine/assets/assets.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/weapon.h"
#include "ui/bar_glide.h"

namespace {
void Show(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

std::string OutOf(int value, int most) {
    return std::to_string(value) + "/" + std::to_string(most);
}

// The effect is matched by its whole stored Russian name, whatever the player's language.
bool Has(const std::vector<std::string>& effects, const char* effect) {
    return std::find(effects.begin(), effects.end(), effect) != effects.end();
}

void Indicate(const Ref<Node>& indicator, bool shown) {
    if (indicator) indicator->SetActive(shown);
}

// A null worn item is assigned too, which empties the cell once the hero takes the item off.
template <class T>
void Wear(const Ref<InventorySlot>& cell, const Ref<T>& worn) {
    if (cell) cell->item = worn;
}

// With nothing worn there is no durability to aim at, so the bar stays where it was.
template <class T>
void Glide(const Ref<Slider>& bar, const Ref<T>& worn) {
    if (bar && worn) Approach(*bar, static_cast<float>(worn->durability));
}
}  // namespace

void HeroMainInfo::OnStart() {
    if (heroIcon)
        heroIcon->SetPicture(Assets::LoadPicture("Image/Персонажи/" + Hero::data.player_skin));
}

void HeroMainInfo::OnFixedTick() {
    const Hero::Data& hero = Hero::data;
    Wear(head, hero.head);
    Wear(body, hero.body);
    Wear(backpack, hero.backpack);
    Wear(weapon, hero.weapon);
    Show(player_name, hero.player_name);
    // The braces zero every field: the armour sums below start from 0, and a hero without a weapon
    // shows "0-0".
    Shown now{};
    if (hero.weapon) {
        now.minDamage = hero.weapon->minDamage;
        now.maxDamage = hero.weapon->maxDamage;
    }
    now.rads = hero.rads;
    // Each worn piece counts on its own: one missing must not hide the other's protection.
    if (hero.body) {
        now.armor += hero.body->armor;
        now.radArmor += hero.body->radArmor;
    }
    // With body armour of 5 and a helmet of 3 the label reads 8; with the helmet alone it reads 3.
    if (hero.head) {
        now.armor += hero.head->armor;
        now.radArmor += hero.head->radArmor;
    }
    now.weight = Inventory::weight;
    now.maxWeight = hero.maxWeight;
    now.rubles = hero.rubles;
    now.commonDetails = hero.commonDetails;
    now.rareDetails = hero.rareDetails;
    now.health = hero.health;
    now.maxHealth = hero.maxHealth;
    now.energy = hero.energy;
    now.maxEnergy = hero.maxEnergy;
    now.hungry = hero.hungry;
    now.thirst = hero.thirst;
    if (!composed_ || !(now == shown_)) Compose(now);
    // Health and energy run to their maxima, which skills and professions raise.
    if (healthSlider) healthSlider->maxValue = static_cast<float>(hero.maxHealth);
    if (energySlider) energySlider->maxValue = static_cast<float>(hero.maxEnergy);
    // Each tick closes 5 % of the gap: from 100 towards 50 the bar goes to 97.5, then 95.125,
    // while the text beside it shows 50 at once.
    if (healthSlider) Approach(*healthSlider, static_cast<float>(hero.health));
    if (energySlider) Approach(*energySlider, static_cast<float>(hero.energy));
    if (hungrySlider) Approach(*hungrySlider, static_cast<float>(hero.hungry));
    if (thirstSlider) Approach(*thirstSlider, static_cast<float>(hero.thirst));
    Indicate(bleeding, Has(hero.effects, "кровотечение"));
    Indicate(disease, Has(hero.effects, "болезнь"));
    Indicate(cheerfulness, Has(hero.effects, "бодрость"));
    Indicate(drowsiness, Has(hero.effects, "сонливость"));
    Glide(headSlider, hero.head);
    Glide(bodySlider, hero.body);
    Glide(weaponSlider, hero.weapon);
    Glide(backpackSlider, hero.backpack);
}

// Remembers the snapshot before writing the labels, so the next tick compares against what is on
// the panel. A number shown here has to be a field of Shown, or its change would not trigger a
// rewrite.
void HeroMainInfo::Compose(const Shown& now) {
    composed_ = true;
    shown_ = now;
    Show(damageText, std::to_string(now.minDamage) + "-" + std::to_string(now.maxDamage));
    Show(radiationText, std::to_string(now.rads));
    Show(armorText, std::to_string(now.armor));
    Show(radArmorText, std::to_string(now.radArmor));
    Show(weightText, OutOf(now.weight, now.maxWeight));
    Show(rublesText, std::to_string(now.rubles));
    // The two part counts are written as a pair, decided by commonDetailsText.
    if (commonDetailsText) {
        Show(commonDetailsText, std::to_string(now.commonDetails));
        Show(rareDetailsText, std::to_string(now.rareDetails));
    }
    Show(healthText, OutOf(now.health, now.maxHealth));
    Show(energyText, OutOf(now.energy, now.maxEnergy));
    // Hunger and thirst have no maximum in the snapshot; their scale is a fixed 100.
    Show(hungryText, std::to_string(now.hungry) + "/100");
    Show(thirstText, std::to_string(now.thirst) + "/100");
}
