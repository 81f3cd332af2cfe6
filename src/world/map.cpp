/*
 * Shows on the map the places the hero knows and names the current one. Hero::data supplies both,
 * matched to the map's own list by index.
 */
#include "world/map.h"

#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "world/location.h"

void Map::OnEnable() {
    for (size_t i = 0; i < locationList.size(); ++i) {
        // A hero list shorter than the map's leaves the remaining places unknown instead of being
        // read past its end.
        bool known = i < Hero::data.locationList.size() && Hero::data.locationList[i];
        if (locationList[i]) locationList[i]->SetActive(known);
    }
    OnFixedTick();
}

void Map::OnFixedTick() {
    const Location* current = Hero::data.currentLocation.get();
    if (currentLocationText && current) currentLocationText->SetText(current->names);
}

void Map::GiveName() {
    for (const Ref<Location>& location : locationList) {
        if (location) location->GiveName();
    }
}

void Map::ChangeScale() {
    if (!map || !scaleMapSlider) return;
    // Both axes take the same value, so the picture keeps its proportions.
    map->scaleX = scaleMapSlider->Value();
    map->scaleY = scaleMapSlider->Value();
}

int Map::IndexOf(const Location& location) const {
    for (size_t i = 0; i < locationList.size(); ++i) {
        if (locationList[i] == &location) return static_cast<int>(i);
    }
    return -1;
}
