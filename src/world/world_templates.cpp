/*
 * Owns the shared set of templates, created at the first call of Current, and finds an enemy by
 * exact nameRus, the first match winning.
 */
#include "world/world_templates.h"

#include "world/enemy.h"
#include "world/location.h"

// These are defined here, where Enemy and Location are complete types: destroying the unique_ptr
// vectors needs that, and the header only declares the two classes.
WorldTemplates::WorldTemplates() = default;
WorldTemplates::WorldTemplates(WorldTemplates&&) noexcept = default;
WorldTemplates& WorldTemplates::operator=(WorldTemplates&&) noexcept = default;
WorldTemplates::~WorldTemplates() = default;

WorldTemplates& WorldTemplates::Current() {
    static WorldTemplates current;
    return current;
}

Enemy* WorldTemplates::FindEnemy(std::string_view nameRus) const {
    for (const auto& enemy : enemies) {
        if (enemy->nameRus == nameRus) return enemy.get();
    }
    return nullptr;
}
