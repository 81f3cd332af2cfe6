#pragma once

#include <string>
#include <string_view>

// The battle's texts in one language. The two languages say the same things with the same
// numbers, so each battle step is written once and picks its words here.
//
// Patterns hold slots filled by FillBattleText: {EC} and {EN} the enemy's colour text and
// name, {WC} and {WN} the worn weapon's, {IC} and {IN} the loot item's, {A} {B} {C} numbers.
struct BattleTexts {
    std::string_view attacked;       // a fight starts: {A} health, {B}-{C} damage
    std::string_view attackOpening;  // {A}: the energy the attack cost
    std::string_view miss;
    std::string_view bodyShot;  // {A}: the damage
    std::string_view headShot;  // {A}: the damage, dealt twice
    std::string_view misfire;
    std::string_view dodged;
    std::string_view bodyHitHeld;    // {A}: health lost, {B}: the armour
    std::string_view bodyHitFailed;  // {A}: health lost
    std::string_view headHitHeld;    // {A}: health lost, twice; {B}: the helmet's armour
    std::string_view headHitFailed;  // {A}: health lost, twice
    std::string_view bleedingKnee;   // popup texts
    std::string_view bleedingShoulder;
    std::string_view coverOpening;
    std::string_view hitInCover;  // {A}: health lost, {B}: the armour
    std::string_view dodgedInCover;
    std::string_view grenadeThrown;  // {A}: the damage
    std::string_view noGrenade;
    std::string_view tooTiredToRun;    // popup text
    std::string_view victoryWithLoot;  // {A}: the experience
    std::string_view victoryNoRoom;    // {A}: the experience
    std::string_view bleedingTitle;
    std::string_view cannotEscapeTitle;
    std::string_view noGrenadeTitle;

    // The Russian texts for "RUS", the English ones for any other language.
    static const BattleTexts& For(const std::string& language);
};

struct BattleSlots {
    std::string_view enemyColor = {};
    std::string_view enemyName = {};
    std::string_view weaponColor = {};
    std::string_view weaponName = {};
    std::string_view itemColor = {};
    std::string_view itemName = {};
    int a = 0;
    int b = 0;
    int c = 0;
};

// The pattern with its slots filled; what fills a slot is not read for slots again.
std::string FillBattleText(std::string_view pattern, const BattleSlots& slots);
