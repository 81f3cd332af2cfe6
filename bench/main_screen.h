#pragma once

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/item_templates.h"
#include "screens/screens.h"

// The main screen a few ticks in on its busiest tab, the inventory, with half the cells
// filled, on a virtual clock. `loaded` is false when the content does not load.
struct MainScreenBench {
    VirtualClock clock;
    Engine engine{clock};
    bool loaded = false;

    MainScreenBench() {
        std::vector<std::string> problems;
        if (!content::Load(content::DefaultDir(), problems)) return;
        RegisterScreens(engine);
        engine.LoadSceneNow("MainScene");
        engine.StepTick(clock);
        auto* inventory = engine.ActiveScene()->Find<Inventory>("Inventory");
        auto* tab = engine.ActiveScene()->Find<Button>("Tabs/InventoryTab");
        const ItemTemplates& templates = ItemTemplates::Current();
        if (!inventory || !tab || templates.weapons.empty() || templates.consumables.empty())
            return;
        tab->Click();
        for (size_t i = 0; i < inventory->inventory.size(); i += 2) {
            const auto& list = i % 4 == 0 ? templates.weapons : templates.consumables;
            inventory->inventory[i]->Put(*list[(i / 2) % list.size()]);
        }
        for (int i = 0; i < 5; ++i)
            engine.StepTick(clock);
        loaded = true;
    }
    Scene& scene() { return *engine.ActiveScene(); }
};
