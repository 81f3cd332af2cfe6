/*
 * Marks the first location not yet found, one per call, and announces it; once all are found a
 * call does nothing. The flag is set before the map and messager are checked, so the discovery
 * counts even without a message.
 */
#include "hero/hero_data.h"
#include "ui/messager.h"
#include "world/location.h"
#include "world/map.h"

// Locations are discovered strictly in list order.
void Hero::Data::OpenNewLocation() {
    for (size_t i = 0; i < locationList.size(); ++i) {
        if (locationList[i]) continue;
        locationList[i] = true;
        const Location* location =
            map && i < map->locationList.size() ? map->locationList[i].get() : nullptr;
        if (!location || !messager) return;
        messager->SendStandartMessage(
            Text("Новая локация", "New location"),
            Text("Я узнал координаты локации: <color=lime>",
                 "I found out the coordinates of the location: <color=lime>") +
                location->names +
                Text("</color>. Уже отметил на карте.", "</color>. Already marked on the map."));
        return;
    }
}
