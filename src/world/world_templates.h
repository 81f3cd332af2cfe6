#pragma once

#include <memory>
#include <string_view>
#include <vector>

class Enemy;
class Location;

// The enemy and location templates that came with the content, for the whole run. They hang
// in no scene: a fight works on a copy of an enemy, the map on copies of the locations.
struct WorldTemplates {
    std::vector<std::unique_ptr<Enemy>> enemies;
    // The eleven places in map order; index 0 is where a new hero starts.
    std::vector<std::unique_ptr<Location>> locations;
    // The size of the map the locations' positions lie on.
    int mapWidth = 0;
    int mapHeight = 0;

    WorldTemplates();
    WorldTemplates(WorldTemplates&&) noexcept;
    WorldTemplates& operator=(WorldTemplates&&) noexcept;
    ~WorldTemplates();

    // The enemy whose nameRus is nameRus, or null.
    Enemy* FindEnemy(std::string_view nameRus) const;

    static WorldTemplates& Current();
};
