#pragma once

class Scene;
class Hero;

// The main screen's inventory: the panel "Inventory" with its cells "Slot0" .. and the hero's
// four worn items, the item popup templates of the popup service, and the catalogue
// "ItemStorage" (tagged so) drawn from the content's templates.
void AddInventoryPanel(Scene& scene, Hero& hero);
