#include "screens/main_screen.h"

#include <vector>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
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
#include "screens/periphery_strip.h"
#include "screens/screen_services.h"
#include "screens/skills_panel.h"
#include "screens/status_panel.h"
#include "screens/town_panel.h"
#include "screens/vitals_text.h"
#include "ui/button_controller.h"
#include "ui/language_component.h"
#include "ui/messager.h"
#include "ui/periphery.h"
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
    // Added to the scene last, so that it ticks after every other object: what it stores
    // each tick is the whole state at the end of that tick.
    auto heroNode = std::make_unique<Hero>("Hero");
    Hero& hero = *heroNode;
    hero.messager = messager;

    Periphery& periphery = AddPeripheryStrip(scene);
    scene.Add<VitalsText>("Vitals", "");
    auto& tabs = scene.Add<TabBar>("Tabs");

    auto& loseTab = scene.Add<LoseTab>("LoseTab");
    loseTab.hero = hero;
    AddTranslatedLabel(loseTab, "Title", "Вы погибли", "You are dead");
    AddTranslatedLabel(loseTab, "Text",
                       "Можно идти дальше без надетого снаряжения или начать заново.",
                       "Go on without the gear you wore, or start a new hero.");
    auto& choices = loseTab.Add<Row>("Choices");
    Ref<LoseTab> lose(loseTab);
    auto& goOn = choices.Add<Button>("Continue");
    goOn.mainAction = true;
    AddTranslatedLabel(goOn, "Label", "Продолжить", "Continue");
    goOn.Add<ButtonController>();
    goOn.AddListener([lose] {
        if (lose) lose->LoadSaveAndDropEquipment();
    });
    auto& over = choices.Add<Button>("NewHero");
    AddTranslatedLabel(over, "Label", "Новый герой", "New hero");
    over.Add<ButtonController>();
    over.AddListener([lose] {
        if (lose) lose->CreateNewHero();
    });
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
    AddMainScreenTab(scene, AddStatusPanel(scene), "HeroTab", "Герой", "Hero",
                     {"H", "h", "Р", "р"});
    AddMainScreenTab(scene, AddTownPanel(scene, hero), "TownTab", "Торг", "Trade",
                     {"T", "t", "Е", "е"});
    // The tab bar is full at 80 columns: the log's button stands in the strip by the clock.
    AddMessageLog(scene, *periphery.Find("Strip"));
    for (const MainScreenPart& part : Parts())
        part(scene, hero);
    // The rating prompt is offered, when due, as the player moves between tabs.
    Ref<Periphery> strip(periphery);
    for (const Ref<Button>& tab : tabs.buttons) {
        tab->AddListener([strip] {
            if (strip) strip->ShowRatePanel();
        });
    }
    // Defeat closes the tab bar and every panel it opens, the parts' too.
    loseTab.tabs = tabs.panels;
    loseTab.tabs.emplace_back(tabs);
    scene.AddChild(std::move(heroNode));
}
