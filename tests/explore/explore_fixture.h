/*
 * Gives tests of exploring a ready main screen and short ways to set it up, play a turn and read
 * the result. Widgets are looked up in the live scene at each call, while the hero, his location
 * and inventory come from the static Hero::data, so a change made through one helper is seen by
 * the others. A test can set the location's chances, pass a turn, then read the journal, the cells
 * or the popups.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/item_storage.h"
#include "items/item_templates.h"
#include "items/weapon.h"
#include "journal/event_journal.h"
#include "journal/lock_break.h"
#include "journal/radio.h"
#include "tests/world/world_fixture.h"
#include "ui/slider_controller.h"
#include "world/location.h"

// The main screen on the game's own content, with the sounds exploring plays.
class ExploreFixture : public WorldFixture {
protected:
    explicit ExploreFixture(const std::string& language = "RUS") : WorldFixture(language) {
        AddSounds({"Монетки", "НашелРасходник", "НашелОружие", "Дверь", "Взломал", "Радиация",
                   "Выстрелы"});
    }

    EventJournal& journal() { return *scene().Find<EventJournal>("Journal"); }
    Slider& bar() { return *scene().Find<Slider>("Journal/Explore/ExploreSlider"); }
    Radio& radio() { return *journal().radio; }
    LockBreak& lock() { return *scene().Find<LockBreak>("Journal/Lockbreak"); }
    Location& here() { return *Hero::data.currentLocation; }
    Inventory& inventory() { return *Hero::data.inventory; }

    // The newest entry without its clock stamp.
    std::string Newest() {
        // The stamp ends at the first closing tag followed by a space, and 9 is the length of that
        // marker. Later colour tags, such as those round a found item's name, stay in the result.
        const std::string& entry = journal().eventText[0]->text;
        size_t stamp = entry.find("</color> ");
        return stamp == std::string::npos ? entry : entry.substr(stamp + 9);
    }
    std::string Before() {
        const std::string& entry = journal().eventText[1]->text;
        size_t stamp = entry.find("</color> ");
        return stamp == std::string::npos ? entry : entry.substr(stamp + 9);
    }

    // The location's six chances: five drops and the enemy's.
    void Chances(int consumables, int weapon, int head, int body, int backpack, int enemy) {
        Location& at = here();
        at.consumablesDropChance = consumables;
        at.weaponDropChance = weapon;
        at.headDropChance = head;
        at.bodyDropChance = body;
        at.backpackDropChance = backpack;
        at.enemyChance = enemy;
    }

    // One turn as the exploration bar starts it: its value passes 99.
    void Turn() {
        bar().SetValue(100);
        Ticks(1);
    }
    // A hero who never runs short, so every turn's costs show whole.
    void Refresh() {
        Hero::Data& hero = Hero::data;
        hero.health = hero.maxHealth;
        hero.energy = hero.maxEnergy;
        hero.hungry = hero.thirst = 100;
        hero.rads = 0;
        hero.effects.clear();
        hero.exp = 0;
        // The four worn items must be present, since they are dereferenced. WornChanged() comes
        // after these direct writes.
        hero.weapon->durability = hero.head->durability = hero.body->durability =
            hero.backpack->durability = 100;
        WornChanged();
    }

    // x, y and z are each cut to whole numbers before they are added: x=1, y=2, z=30 gives 1440 +
    // 120 + 30 = 1590.
    int Minutes() const {
        const HeroTime& time = Hero::data.time;
        return static_cast<int>(time.x) * 1440 + static_cast<int>(time.y) * 60 +
               static_cast<int>(time.z);
    }
    // Items carried, by kind.
    int Carried(const std::string& kind) {
        int count = 0;
        for (const auto& cell : inventory().inventory) {
            // A missing cell and an empty one both end up as null. An item already asked to be
            // destroyed is not counted, although its cell still holds it.
            ItemMain* item = cell ? cell->Item() : nullptr;
            if (item && !item->IsDestroyRequested() && item->KindName() == kind) ++count;
        }
        return count;
    }
    // The loop stops when no empty slot is left, so it relies on Put making the slot count as
    // taken. The filler must be among the current templates.
    void FillCells() {
        const ItemMain* filler = ItemTemplates::Current().Find("Ржавые шестеренки");
        while (inventory().FindEmptySlot() != -1)
            inventory().inventory[inventory().FindEmptySlot()]->Put(*filler);
    }
    void EmptyCells() {
        for (const auto& cell : inventory().inventory)
            cell->Empty();
    }
    std::vector<std::string> PopupTexts() {
        std::vector<std::string> texts;
        for (Message* popup : Popups())
            texts.push_back(popup->descText->text);
        return texts;
    }
    void CloseAllPopups() {
        for (Message* popup : Popups())
            popup->CloseMessage();
        Ticks(1);
    }
    // Where the journal stands: which of its panels show.
    bool Showing(const char* path) { return scene().Find(path)->ActiveInHierarchy(); }
    // Gives the first active panel in list order, or null when none shows; the journal's Ref keeps
    // ownership.
    Node* OpenSpecialEvent() {
        for (const Ref<Node>& panel : journal().specialEvent) {
            if (panel->ActiveInHierarchy()) return panel.get();
        }
        return nullptr;
    }
};
