/*
 * Keeps a snapshot of what the label last showed and rebuilds the line when the current values
 * differ from it.
 */
#include "screens/vitals_text.h"

#include <string>

#include "hero/hero_data.h"

void VitalsText::Refresh() {
    const Hero::Data& hero = Hero::data;
    // The values must follow the field order of Shown; seven of them are ints, so a swapped pair
    // would still compile.
    Shown now{hero.IsRussian(), hero.health, hero.maxHealth, hero.energy,
              hero.maxEnergy,   hero.hungry, hero.thirst,    hero.rads};
    // shown is empty before the first call, and an empty optional equals no value, so the first
    // pass goes on to SetText.
    if (shown == now) return;
    shown = now;
    auto part = [](const std::string& caption, int value) {
        return caption + " " + std::to_string(value);
    };
    SetText(
        part(hero.Text("Здоровье", "Health"), hero.health) + "/" + std::to_string(hero.maxHealth) +
        "  " + part(hero.Text("Энергия", "Energy"), hero.energy) + "/" +
        std::to_string(hero.maxEnergy) + "  " + part(hero.Text("Сытость", "Satiety"), hero.hungry) +
        "  " + part(hero.Text("Вода", "Water"), hero.thirst) + "  " +
        part(hero.Text("Радиация", "Radiation"), hero.rads));
}
