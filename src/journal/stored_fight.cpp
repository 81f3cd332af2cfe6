#include "journal/stored_fight.h"

#include <nlohmann/json.hpp>

#include "engine/json/parse_json.h"
#include "engine/json/stored_record.h"
#include "world/enemy.h"

namespace {
// What the content allows an enemy. Beyond it a doubled hit or the victory's experience would
// overflow.
const IntRange kStoredFightRanges[] = {
    {"health", 0, 1'000'000},
    {"maxHealth", 1, 1'000'000},
    {"minDamage", 0, 1'000'000},
    {"maxDamage", 0, 1'000'000},
};
}  // namespace

bool ReadStoredFight(Enemy& enemy, std::string_view text, std::vector<std::string>& problems) {
    auto tree = ParseJson(text);
    if (!tree.is_object()) return false;
    enemy.FromJson(text);  // the loot, which is no plain field
    ReadStoredRecord(enemy, text, kStoredFightRanges, problems);
    if (!tree.contains("loot")) problems.push_back("loot is missing");
    if (enemy.health > enemy.maxHealth) {
        enemy.health = enemy.maxHealth;
        problems.push_back("health is out of range");
    }
    return true;
}
