#pragma once

#include <span>
#include <string_view>

#include "hero/hero.h"

// A profession a new hero may take, its bonus applied once when the hero is confirmed.
struct Profession {
    std::string_view nameRus;  // the stored value of player_proff
    std::string_view nameEng;
    std::string_view descriptionRus;
    std::string_view descriptionEng;
    void (*bonus)(Hero::Data& hero);
};

std::span<const Profession> Professions();
// The profession stored as name, or null for a value that is none of them.
const Profession* FindProfession(std::string_view name);
// The bonus of the record's player_proff; any other value gives none.
void ApplyProfessionBonus(Hero::Data& hero);

// The portraits a new hero may take: picture names under "Image/Персонажи/".
std::span<const std::string_view> Portraits();
bool IsPortrait(std::string_view name);
