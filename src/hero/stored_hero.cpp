/*
 * Turns the stored hero text into a record that keeps the game's limits. The text is first read
 * over the record with a table of fixed ranges. The later steps cover what such a range cannot
 * express: values bounded by another field, clock parts, repeated effects, the length of the name
 * and the portrait. A value they find bad is corrected and noted in problems, and the read goes
 * on.
 */
#include "hero/stored_hero.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/json/stored_record.h"
#include "hero/hero_data.h"
#include "hero/professions.h"

namespace {
constexpr int kMostMoney = 100'000'000;
// Leaves headroom in an int: two such counts add up to 2,000,000,000, still under 2,147,483,647.
constexpr int kMostCount = 1'000'000'000;
constexpr int kMostCeiling = 10000;
// Must not fall below Skills::kCap, or skills raised in play would be out of range on the next
// load.
constexpr int kSkillCap = 30;
// The last index of locationList, which has 11 entries.
constexpr int kLastLocation = 10;
// A thousand years of play; the day count is multiplied by the trader's cash and the like.
constexpr int kMostDays = 365'000;
// As many characters as the new-hero screen takes.
constexpr size_t kNameLimit = 24;

// health and energy are kept below their ceilings afterwards.
const IntRange kHeroRanges[] = {
    {"health", 0, kMostCeiling},
    {"maxHealth", 1, kMostCeiling},
    {"energy", 0, kMostCeiling},
    {"maxEnergy", 1, kMostCeiling},
    {"hungry", 0, 100},
    {"thirst", 0, 100},
    {"rads", 0, kMostCount},
    {"maxWeight", INT_MIN, kMostCeiling},
    {"rubles", -kMostMoney, kMostMoney},
    {"currentLocationNum", 0, kLastLocation},
    {"redCommitte", -100, 100},
    {"consignment", -100, 100},
    {"commune", -100, 100},
    {"battles", 0, kMostCount},
    {"level", 1, 100000},
    {"exp", 0, kMostCount},
    {"points", 0, kMostCount},
    {"commonDetails", 0, kMostCount},
    {"rareDetails", 0, kMostCount},
    {"craftLevel", 1, 3},
    {"traderRubles", 0, kMostMoney},
    {"radioEnergy", 0, 100},
    {"strength", 0, kSkillCap},
    {"medicine", 0, kSkillCap},
    {"endurance", 0, kSkillCap},
    {"carrying", 0, kSkillCap},
    {"agility", 0, kSkillCap},
    {"accuracy", 0, kSkillCap},
    {"heavyWeapon", 0, kSkillCap},
    {"lightWeapon", 0, kSkillCap},
    {"intelligence", 0, kSkillCap},
};

// A clock part is a whole number within its range.
bool KeepClockPart(float& part, float least, float most) {
    // Fractions are dropped before clamping: for the hour, 9.5 becomes 9 and 24 becomes 23, and
    // both count as moved.
    float kept = std::clamp(std::floor(part), least, most);
    if (kept == part) return true;
    part = kept;
    return false;
}

// Cuts text after limit UTF-8 characters; true when it was longer.
bool CutToCharacters(std::string& text, size_t limit) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Every byte but a continuation byte starts a character.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Compared before it is counted, so the cut falls on the first byte of the character after
        // the limit and splits none: with limit 24, 30 two-byte Cyrillic letters are cut at byte
        // 48.
        if (characters++ == limit) {
            text.resize(i);
            return true;
        }
    }
    return false;
}

void KeepBelow(int& value, int ceiling, const char* name, std::vector<std::string>& moved) {
    if (value <= ceiling) return;
    value = ceiling;
    moved.push_back(name);
}
}  // namespace

void ReadStoredHero(Hero::Data& hero, std::string_view text, std::vector<std::string>& problems) {
    ReadStoredRecord(hero, text, kHeroRanges, problems);

    std::vector<std::string> moved;
    // Needs the ceilings already read: a health of 250 fits its own range but becomes 100 when
    // maxHealth is 100.
    KeepBelow(hero.health, hero.maxHealth, "health", moved);
    KeepBelow(hero.energy, hero.maxEnergy, "energy", moved);
    if (!KeepClockPart(hero.time.x, 1, static_cast<float>(kMostDays))) moved.push_back("time.x");
    if (!KeepClockPart(hero.time.y, 0, 23)) moved.push_back("time.y");
    if (!KeepClockPart(hero.time.z, 0, 59)) moved.push_back("time.z");
    for (const std::string& member : moved)
        problems.push_back(member + " is out of range");

    std::vector<std::string> effects;
    for (std::string& effect : hero.effects) {
        if (!effect.empty() && std::find(effects.begin(), effects.end(), effect) == effects.end())
            effects.push_back(std::move(effect));
    }
    // Moving strings out leaves hero.effects its old size, so a shorter list means something was
    // dropped: "a", "", "a" keeps one of three.
    if (effects.size() != hero.effects.size()) problems.push_back("effects repeat or are empty");
    hero.effects = std::move(effects);
    if (CutToCharacters(hero.player_name, kNameLimit))
        problems.push_back("player_name is longer than " + std::to_string(kNameLimit) +
                           " characters");
    if (!IsPortrait(hero.player_skin)) {
        problems.push_back("player_skin names no portrait");
        hero.player_skin = Hero::Data().player_skin;
    }
}
