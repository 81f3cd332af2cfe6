/*
 * Sets up the main scene with real content and offers the world tests short ways to reach its
 * parts and work its controls. The constructor puts content and language in place before the scene
 * loads, since the scene is built from them. Helpers that click or hold also let ticks pass, so a
 * test can read the result straight after the call.
 */
#pragma once

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/item_templates.h"
#include "screens/screens.h"
#include "tests/ui/game_fixture.h"
#include "world/location.h"
#include "world/map.h"

// The main screen on the game's own content, for a hero in `language`.
class WorldFixture : public GameFixture {
protected:
    explicit WorldFixture(const std::string& language = "RUS") {
        AddSounds({"Сообщение", "Кнопка0"});
        std::vector<std::string> problems;
        EXPECT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
        Hero::data.language = language;
        RegisterScreens(engine);
        engine.LoadSceneNow("MainScene");
        Ticks(1);
    }

    Scene& scene() { return *engine.ActiveScene(); }
    Map& map() { return *scene().Find<Map>("Map"); }
    // An index outside the list throws instead of returning a stray reference.
    Location& LocationAt(int index) { return *map().locationList.at(index); }
    Slider& TravelBar(int index) { return *LocationAt(index).Find<Slider>("Actions/Move/Slider"); }

    void Click(const std::string& path) {
        auto* button = scene().Find<Button>(path);
        // A failed ASSERT leaves only this helper, so the calling test carries on with its next
        // line.
        ASSERT_NE(button, nullptr) << path;
        button->Click();
        Ticks(1);
    }
    void OpenMap() {
        // Leaving for the inventory first makes the map open again, and so refresh, even when it
        // is already showing.
        Click("Tabs/InventoryTab");
        Click("Tabs/MapTab");
    }
    void GiveRations(int count) {
        const ItemMain* ration = ItemTemplates::Current().Find("Сухпаек");
        for (int i = 0; i < count; ++i)
            Hero::data.inventory->AddItem(*ration);
    }
    // Counts filled cells that hold a ration. Both an absent cell and a cell without an item are
    // passed over.
    int Rations() {
        int count = 0;
        for (const auto& cell : Hero::data.inventory->inventory) {
            ItemMain* item = cell ? cell->Item() : nullptr;
            if (item && item->nameRus == "Сухпаек") ++count;
        }
        return count;
    }
    // Holds the bar as a finger would, for as long as it takes to fill, and lets go.
    void Hold(Slider& bar) {
        bar.Press();
        // Ten ticks more than the fifty a travel bar takes.
        Ticks(60);
        bar.Release();
        Ticks(1);
    }
};
