#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "journal/event_journal.h"
#include "screens/journal_panel.h"
#include "screens/message_log_screen.h"
#include "tests/items/item_fixture.h"
#include "world/enemy.h"

// The item screen of ItemFixture with the journal added, and enemy templates that hang in
// no scene, as the content's do.
class JournalFixture : public ItemFixture {
protected:
    JournalFixture() {
        AddSounds({"Выстрелы", "Отдышка", "Граната", "Убежал", "Победил", "Сообщение"});
        AddSound("Music", "Фоновая");
        AddSound("Music", "ДляБоя");
        Rebuild();
    }

    // The journal added to the running screen, as the main screen builds it.
    void Rebuild() {
        Scene& scene = *engine.ActiveScene();
        Hero& hero = *scene.Find<Hero>("Hero");
        ConnectJournal(AddJournalPanel(scene, hero), scene, hero);
        AddMessageLog(scene, scene.Add<Row>("Tabs"));
        Ticks(1);
    }

    EventJournal& journal() { return *engine.ActiveScene()->Find<EventJournal>("Journal"); }
    std::string Newest() { return journal().eventText[0]->text; }
    std::string Before() { return journal().eventText[1]->text; }
    // The newest entry without its clock stamp.
    std::string NewestText() {
        std::string entry = Newest();
        return entry.substr(entry.find("</color> ") + 9);
    }
    std::string BeforeText() {
        std::string entry = Before();
        return entry.substr(entry.find("</color> ") + 9);
    }

    Enemy& MakeEnemy(int health, int maxHealth, int minDamage, int maxDamage,
                     const std::string& quality = "common") {
        auto enemy = std::make_unique<Enemy>();
        enemy->name = "Крысолюд";  // as the content names its templates
        enemy->nameRus = "Крысолюд";
        enemy->nameEng = "Ratman";
        enemy->names = enemy->nameRus;
        enemy->health = health;
        enemy->maxHealth = maxHealth;
        enemy->minDamage = minDamage;
        enemy->maxDamage = maxDamage;
        enemy->quality = quality;
        enemy->loot = {Ref<ItemMain>(&Make<Stuff>("Крысиный хвост"))};
        enemies_.push_back(std::move(enemy));
        return *enemies_.back();
    }

    // A fight against an enemy that survives anything the tests throw at it.
    Enemy& FightTough(int minDamage = 10, int maxDamage = 11) {
        Enemy& enemy = MakeEnemy(1000000, 1000000, minDamage, maxDamage);
        journal().StartBattle(enemy);
        return enemy;
    }

    Enemy& Fought() { return *journal().currentEnemy; }

private:
    std::vector<std::unique_ptr<Enemy>> enemies_;
};
