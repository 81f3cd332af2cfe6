/*
 * Assembles the journal node and the panels under it, and gives the journal refs to the widgets it
 * drives. The work is split in two because the journal is built before the inventory:
 * AddJournalPanel makes the diary and the panels, and ConnectJournal later supplies the inventory
 * and the item catalogue. Button presses go back to the journal's own methods.
 */
#include "screens/journal_panel.h"

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "hero/hero.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "items/item_storage.h"
#include "journal/event_journal.h"
#include "journal/event_storage.h"
#include "screens/explore_panel.h"
#include "screens/lock_panel.h"
#include "screens/radio_panel.h"
#include "screens/special_event_panels.h"
#include "ui/messager.h"

namespace {
struct BattleAction {
    const char* name;
    const char* rus;
    const char* eng;
    // A pointer to member lets a single loop wire every button to its own journal method.
    void (EventJournal::*action)();
    std::vector<std::string> keys;  // the same key on either layout
};

constexpr int kDiaryLines = 6;

const BattleAction kBattleActions[] = {
    {"Attack", "Атаковать", "Attack", &EventJournal::Attack, {"A", "a", "Ф", "ф"}},
    {"Defense", "В укрытие", "Take cover", &EventJournal::Defense, {"C", "c", "С", "с"}},
    {"Grenade", "Граната", "Grenade", &EventJournal::ThrowGrenade, {"G", "g", "П", "п"}},
    {"Escape", "Бежать", "Run away", &EventJournal::Escape, {"R", "r", "К", "к"}},
};

void AddBattlePanel(EventJournal& journal) {
    const Hero::Data& hero = Hero::data;
    auto& battle = journal.Add<Column>("Battle");
    auto& bar = battle.Add<Row>("Enemy");
    journal.enemyName = bar.Add<Label>("EnemyName", "");
    auto& slider = bar.Add<Slider>("EnemySlider");
    // The bar only displays the enemy's state; the player cannot drag it.
    slider.interactable = false;
    journal.enemySlider = slider;
    journal.sliderImage = slider.Add<Image>("Fill");
    auto& actions = battle.Add<Row>("Actions");
    Ref<EventJournal> target(journal);
    for (const BattleAction& action : kBattleActions) {
        auto& button = actions.Add<Button>(action.name);
        button.keys = action.keys;
        // Wrapped in a string so that the characters are compared; two plain char pointers would
        // compare addresses.
        button.mainAction = action.name == std::string("Attack");
        button.Add<Label>("Label", hero.Text(action.rus, action.eng));
        button.AddListener([target, run = action.action] {
            // The member pointer is applied to the raw pointer from get(), after the ref has been
            // tested.
            if (target) (target.get()->*run)();
        });
    }
    journal.battleInterface = battle;
    // Hidden at first; the journal reaches the panel through battleInterface.
    battle.SetActive(false);
}
}  // namespace

EventJournal& AddJournalPanel(Scene& scene, Hero& hero) {
    const Hero::Data& data = Hero::data;
    auto& journal = scene.Add<EventJournal>("Journal");
    journal.eventStorage = journal.Add<EventStorage>("EventStorage");
    // Read here, so the hero's messager has to be set before this call.
    journal.messager = hero.messager;

    auto& entries = journal.Add<Column>("Entries");
    entries.framed = true;
    // Room for both entries at three lines each: the actions below stay where they are as
    // entries grow and shrink, so a click lands where the last one did.
    entries.lines = kDiaryLines;
    entries.title = data.Text("Дневник", "Diary");
    // Two labels, the first with the opening entry and the second empty. Both exist from the
    // start, so the journal has two places to write to.
    journal.eventText = {
        entries.Add<Label>("Entry0",
                           data.Text("Я выхожу на поиски. Всё, что случится, запишу сюда.",
                                     "I set out to scavenge. Whatever happens, I will "
                                     "write it down here.")),
        entries.Add<Label>("Entry1", ""),
    };
    journal.journal = entries;

    AddExplorePanel(journal);
    AddBattlePanel(journal);
    AddLockPanel(journal);
    AddSpecialEventPanels(journal);
    AddRadioPanel(journal);

    return journal;
}

// Call this once the hero's inventory is set and the "ItemStorage" node is in the scene, because
// the catalogue is looked up by that name at this moment.
void ConnectJournal(EventJournal& journal, Scene& scene, Hero& hero) {
    journal.inventory = hero.inventory;
    journal.itemStorage = scene.Find<ItemStorage>("ItemStorage");
}
