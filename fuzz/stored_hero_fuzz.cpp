// The hero record as the store holds it ("Hero"): whatever the text, the record read from it
// is within the game's ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "hero/hero_data.h"
#include "hero/stored_hero.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Hero::Data hero;
    std::vector<std::string> problems;
    ReadStoredHero(hero, std::string_view(reinterpret_cast<const char*>(data), size), problems);
    if (hero.health < 0 || hero.health > hero.maxHealth || hero.energy > hero.maxEnergy ||
        hero.time.x < 1 || hero.time.y > 23 || hero.time.z > 59 || hero.player_name.size() > 96)
        std::abort();
    return 0;
}
