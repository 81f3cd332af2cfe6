// A stored fight ("ЖурналСобытийenemy"): an enemy within what the content allows, its loot
// made of the content's items, whatever the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/content.h"
#include "journal/stored_fight.h"
#include "world/enemy.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::vector<std::string> problems;
    if (!content::Load(ASHEN_CONTENT_DIR, problems)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Enemy enemy;
    std::vector<std::string> problems;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!ReadStoredFight(enemy, text, problems)) return 0;
    if (enemy.health < 0 || enemy.health > enemy.maxHealth || enemy.maxHealth > 1'000'000 ||
        enemy.minDamage < 0 || enemy.maxDamage > 1'000'000)
        std::abort();
    for (const auto& item : enemy.loot) {
        if (!item) std::abort();
    }
    return 0;
}
