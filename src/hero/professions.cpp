/*
 * Holds the fixed tables of professions and portraits and answers lookups in them by name. A
 * profession is found by its Russian name whatever language is shown, and its row carries a
 * function that changes the hero record directly.
 */
#include "hero/professions.h"

#include <algorithm>

#include "hero/hero_data.h"

namespace {
// The descriptions spell out each bonus, so a changed amount must be changed in both languages as
// well.
const Profession kProfessions[] = {
    {"Грузчик", "Loader", "Носит на 10 больше. Грузоподъемность +5.",
     "Carries 10 more. Carrying +5.",
     [](Hero::Data& hero) {
         hero.carrying += 5;
         hero.maxWeight += 10;
     }},
    {"Санитар", "Orderly", "Знает, как перевязать рану. Медицина +5.",
     "Knows how to dress a wound. Medicine +5.", [](Hero::Data& hero) { hero.medicine += 5; }},
    {"Учитель", "Teacher", "Учится на всём. Интеллект +5.",
     "Learns from everything. Intelligence +5.", [](Hero::Data& hero) { hero.intelligence += 5; }},
    {"Вышибала", "Bouncer", "Крепкий и злой. Сила +5, здоровье +25.",
     "Tough and mean. Strength +5, health +25.",
     [](Hero::Data& hero) {
         hero.strength += 5;
         hero.maxHealth += 25;
     }},
    {"Служил", "Veteran", "Был на войне. Легкое и тяжелое оружие +5.",
     "Went to war. Light and heavy weapons +5.",
     [](Hero::Data& hero) {
         hero.lightWeapon += 5;
         hero.heavyWeapon += 5;
     }},
};

constexpr std::string_view kPortraits[] = {"Герой0", "Герой1", "Герой2",
                                           "Герой3", "Герой4", "Герой5"};
}  // namespace

std::span<const Profession> Professions() {
    return kProfessions;
}

// The result points into the static table, so it stays valid for the whole run.
const Profession* FindProfession(std::string_view name) {
    for (const Profession& profession : kProfessions) {
        if (profession.nameRus == name) return &profession;
    }
    return nullptr;
}

// Adds to what the record already holds, so a second call gives the bonus again: medicine 3
// becomes 8, then 13.
void ApplyProfessionBonus(Hero::Data& hero) {
    if (const Profession* profession = FindProfession(hero.player_proff)) profession->bonus(hero);
}

std::span<const std::string_view> Portraits() {
    return kPortraits;
}

bool IsPortrait(std::string_view name) {
    return std::find(std::begin(kPortraits), std::end(kPortraits), name) != std::end(kPortraits);
}
