#include "screens/main_screen.h"

#include <vector>

#include "engine/scene.h"
#include "engine/widgets/label.h"
#include "hero/hero.h"
#include "hero/lose_tab.h"
#include "hero/skills.h"
#include "inventory/inventory.h"
#include "journal/event_journal.h"
#include "screens/inventory_panel.h"
#include "screens/journal_panel.h"
#include "screens/main_tabs.h"
#include "screens/map_panel.h"
#include "screens/message_log_screen.h"
#include "screens/screen_services.h"
#include "screens/skills_panel.h"
#include "screens/vitals_text.h"
#include "ui/language_component.h"
#include "ui/messager.h"
#include "world/map.h"

namespace {
std::vector<MainScreenPart>& Parts() {
    static std::vector<MainScreenPart> parts;
    return parts;
}
}  // namespace

void AddMainScreenPart(MainScreenPart part) {
    Parts().push_back(std::move(part));
}

void BuildMainScreen(Scene& scene) {
    Messager& messager = AddScreenServices(scene);
    auto& hero = scene.Add<Hero>("Hero");
    hero.messager = messager;

    scene.Add<VitalsText>("Vitals", "");
    scene.Add<TabBar>("Tabs");

    auto& loseTab = scene.Add<LoseTab>("LoseTab");
    loseTab.hero = hero;
    AddTranslatedLabel(loseTab, "Title", "Вы погибли", "You are dead");
    loseTab.SetActive(false);
    hero.loseTab = loseTab;

    EventJournal& journal = AddJournalPanel(scene, hero);
    AddInventoryPanel(scene, hero);
    ConnectJournal(journal, scene, hero);
    AddMainScreenTab(scene, journal, "JournalTab", "Журнал", "Journal", {"J", "j", "О", "о"});
    AddMainScreenTab(scene, *hero.inventory, "InventoryTab", "Инвентарь", "Inventory",
                     {"I", "i", "Ш", "ш"});
    AddMainScreenTab(scene, AddMapPanel(scene, hero), "MapTab", "Карта", "Map",
                     {"M", "m", "Ь", "ь"});
    AddMainScreenTab(scene, AddSkillsPanel(scene), "SkillsTab", "Навыки", "Skills",
                     {"K", "k", "Л", "л"});
    AddMessageLog(scene, *scene.Find("Tabs"));
    for (const MainScreenPart& part : Parts())
        part(scene, hero);
}
