#include "screens/vitals_text.h"

#include <string>

#include "hero/hero_data.h"

namespace {
// Bright enough on the dark screens of either front end.
constexpr const char* kWarningColor = "#ff6b5b";

// One value as it reads in the line, in the warning colour and with its word when it needs
// the player's care: low health, energy, satiety or water, high radiation; at energy 0
// every action costs health, and the line says so.
std::string Part(const std::string& caption, int value, int max, const char* warning) {
    std::string shown = caption + " " + std::to_string(value);
    if (max > 0) shown += "/" + std::to_string(max);
    if (!warning) return shown;
    return std::string("<color=") + kWarningColor + ">" + shown + " " + warning + "</color>";
}
}  // namespace

void VitalsText::Refresh() {
    const Hero::Data& hero = Hero::data;
    Shown now{hero.IsRussian(), hero.health, hero.maxHealth, hero.energy,
              hero.maxEnergy,   hero.hungry, hero.thirst,    hero.rads};
    if (shown == now) return;
    shown = now;
    auto word = [&](bool when, const char* rus, const char* eng) {
        return when ? (hero.IsRussian() ? rus : eng) : nullptr;
    };
    const char* energyWord = hero.energy <= 0
                                 ? word(true, "истощение", "exhausted")
                                 : word(hero.energy * kLowShare <= hero.maxEnergy, "мало", "low");
    SetText(Part(hero.Text("Здоровье", "Health"), hero.health, hero.maxHealth,
                 word(hero.health * kLowShare <= hero.maxHealth, "мало", "low")) +
            "  " + Part(hero.Text("Энергия", "Energy"), hero.energy, hero.maxEnergy, energyWord) +
            "  " +
            Part(hero.Text("Сытость", "Satiety"), hero.hungry, 0,
                 word(hero.hungry <= kHungerWarning, "голод", "hungry")) +
            "  " +
            Part(hero.Text("Вода", "Water"), hero.thirst, 0,
                 word(hero.thirst <= kHungerWarning, "жажда", "thirsty")) +
            "  " +
            Part(hero.Text("Радиация", "Radiation"), hero.rads, 0,
                 word(hero.rads > kSafeRadiation, "высокая", "high")));
}
