#include "journal/event_journal.h"

#include <algorithm>

#include "engine/store/store.h"
#include "engine/widgets/image.h"
#include "hero/hero_data.h"
#include "hero/matan.h"
#include "inventory/inventory.h"
#include "items/body.h"
#include "items/head.h"
#include "items/item_storage.h"
#include "items/weapon.h"
#include "journal/battle_texts.h"
#include "journal/event_storage.h"
#include "journal/stored_fight.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"
#include "world/enemy.h"

// The fight's rolls come in a fixed order; each step below draws them in that order.

namespace {
constexpr const char* kGrenade = "Граната";
// The fought enemy's node, whichever template it was copied from.
constexpr const char* kEnemyNode = "Enemy";
}  // namespace

const BattleTexts& EventJournal::Texts() const {
    return BattleTexts::For(Hero::data.language);
}

std::string EventJournal::Say(std::string_view pattern, BattleSlots slots) const {
    const std::string color = Enemy::SwitchQualityColorHex(*currentEnemy);
    slots.enemyColor = color;
    slots.enemyName = currentEnemy->names;
    return FillBattleText(pattern, slots);
}

void EventJournal::StartBattle(const Enemy& enemy) {
    SoundManager::PlayMusic("ДляБоя", true);
    // One fight at a time: a copy still held is let go.
    if (currentEnemy) Destroy(currentEnemy);
    currentEnemy = &Instantiate(enemy, this);
    currentEnemy->name = kEnemyNode;
    ++fight_;
    ShowBattle();
    SaveEnemy();
}

void EventJournal::ShowBattle() {
    const Enemy& enemy = *currentEnemy;
    // A fight restored after a restart is tinted as it was, not as a new bar.
    if (sliderImage) sliderImage->SetColor(Enemy::SwitchQualityColor(enemy));
    WriteEvent(
        Say(Texts().attacked, {.a = enemy.health, .b = enemy.minDamage, .c = enemy.maxDamage}));
    if (standartInterface) standartInterface->SetActive(false);
    if (battleInterface) battleInterface->SetActive(true);
}

void EventJournal::Attack() {
    if (!currentEnemy) return;
    const int spent = Inventory::weight / 3;
    Hero::data.EnergyControl(-spent);
    Hero::data.GetTime(Matan::Rnd(3, 8));
    OverloadIndicators();

    const BattleTexts& texts = Texts();
    Enemy& enemy = *currentEnemy;
    const Weapon& weapon = *Hero::data.weapon;
    SoundManager::PlaySound("Выстрелы");
    std::string entry = Say(texts.attackOpening, {.a = spent});
    if (!Matan::Fortune(Hero::data.accuracy / 2 + 70)) {
        entry += texts.miss;
    } else if (Matan::Fortune(weapon.durability + 40)) {
        const bool bodyShot = Matan::Fortune(75);
        const int d = Matan::Rnd(weapon.minDamage, weapon.maxDamage);
        enemy.health -= bodyShot ? d : 2 * d;
        entry += Say(bodyShot ? texts.bodyShot : texts.headShot, {.a = d});
    } else {
        const std::string color = ItemStorage::SwitchQualityColorHex(weapon);
        entry += Say(texts.misfire, {.weaponColor = color, .weaponName = weapon.names});
    }
    // The enemy replies whatever its health now is, even at 0 or below.
    EnemyReply(entry);
    Conclude(entry);
}

void EventJournal::EnemyReply(std::string& entry) {
    const BattleTexts& texts = Texts();
    const Enemy& enemy = *currentEnemy;
    Hero::Data& hero = Hero::data;
    if (!Matan::Fortune(75 - hero.agility)) {
        entry += texts.dodged;
        return;
    }
    if (Matan::Fortune(75)) {
        const Body& body = *hero.body;
        if (Matan::Fortune(body.durability + 40)) {
            BleedingRoll(10, texts.bleedingKnee);
            const int h = std::max(1, Matan::Rnd(enemy.minDamage, enemy.maxDamage) - body.armor);
            hero.HealthControl(-h);
            entry += Say(texts.bodyHitHeld, {.a = h, .b = body.armor});
        } else {
            BleedingRoll(20, texts.bleedingShoulder);
            const int h = std::max(1, Matan::Rnd(enemy.minDamage, enemy.maxDamage));
            hero.HealthControl(-h);
            entry += Say(texts.bodyHitFailed, {.a = h});
        }
        return;
    }
    // A head hit: the helmet check is drawn before the damage, and it never bleeds.
    const Head& head = *hero.head;
    const bool held = Matan::Fortune(head.durability + 40);
    int h = Matan::Rnd(enemy.minDamage, enemy.maxDamage);
    if (held) h -= head.armor;
    h = std::max(1, h);
    hero.HealthControl(-2 * h);
    entry += Say(held ? texts.headHitHeld : texts.headHitFailed, {.a = h, .b = head.armor});
}

// Drawn before the damage, so a bleeding just begun already counts in that hit's health check.
void EventJournal::BleedingRoll(int chance, std::string_view text) {
    Hero::Data& hero = Hero::data;
    if (!Matan::Fortune(chance)) return;
    if (std::find(hero.effects.begin(), hero.effects.end(), "кровотечение") != hero.effects.end())
        return;
    if (hero.messager)
        hero.messager->SendStandartMessage(std::string(Texts().bleedingTitle), std::string(text));
    hero.GetEffect("кровотечение");
}

void EventJournal::Defense() {
    if (!currentEnemy) return;
    Hero::data.EnergyControl(15);
    Hero::data.GetTime(Matan::Rnd(2, 5));
    OverloadIndicators();

    const BattleTexts& texts = Texts();
    const Enemy& enemy = *currentEnemy;
    Hero::Data& hero = Hero::data;
    SoundManager::PlaySound("Отдышка");
    // It says 15 whatever the energy could take.
    std::string entry = Say(texts.coverOpening);
    if (Matan::Fortune(40 - hero.agility)) {
        // In cover the armour always counts, the head is never hit and nothing bleeds.
        const Body& body = *hero.body;
        const int h = std::max(1, Matan::Rnd(enemy.minDamage, enemy.maxDamage) - body.armor);
        hero.HealthControl(-h);
        entry += Say(texts.hitInCover, {.a = h, .b = body.armor});
    } else {
        entry += texts.dodgedInCover;
    }
    Conclude(entry);
}

void EventJournal::ThrowGrenade() {
    if (!currentEnemy) return;
    const BattleTexts& texts = Texts();
    // Refused before any cost: with none left, nothing is spent and the enemy waits.
    if (!inventory || !inventory->FindItem(kGrenade)) {
        if (messager)
            messager->SendStandartMessage(std::string(texts.noGrenadeTitle),
                                          std::string(texts.noGrenade));
        return;
    }
    Hero::data.EnergyControl(-5);
    Hero::data.GetTime(Matan::Rnd(1, 4));
    inventory->DeleteItem(kGrenade);
    SoundManager::PlaySound("Граната");
    const int g = Matan::Rnd(25, 50);
    std::string entry = Say(texts.grenadeThrown, {.a = g});
    currentEnemy->health -= g;
    Conclude(entry);
}

void EventJournal::Escape() {
    if (!currentEnemy) return;
    const BattleTexts& texts = Texts();
    // Refused before the minutes pass: a refusal changes nothing.
    if (Hero::data.energy < 30) {
        if (messager)
            messager->SendStandartMessage(std::string(texts.cannotEscapeTitle),
                                          Say(texts.tooTiredToRun));
        return;
    }
    Hero::data.GetTime(Matan::Rnd(6, 15));
    SoundManager::PlaySound("Убежал");
    SoundManager::PlayMusic("Фоновая", true);
    Hero::data.EnergyControl(-30);
    const Enemy& enemy = *currentEnemy;
    WriteEvent(PickText(eventStorage->escapeEvent) +
               "<color=" + Enemy::SwitchQualityColorHex(enemy) + ">[" + enemy.names + "]</color>");
    if (battleInterface) battleInterface->SetActive(false);
    if (standartInterface) standartInterface->SetActive(true);
    // The fight is over, so it must not come back at the next start.
    DeleteEnemyData();
    EndFight();
}

void EventJournal::Conclude(const std::string& entry) {
    WriteEvent(entry);
    EnemyLose();
    // Stored at once too: the journal does not tick while another tab is open.
    SaveEnemy();
}

void EventJournal::EnemyLose() {
    if (!currentEnemy || currentEnemy->health > 0) return;
    const BattleTexts& texts = Texts();
    const Enemy& enemy = *currentEnemy;
    SoundManager::PlayMusic("Фоновая", true);
    SoundManager::PlaySound("Победил");

    ItemMain* loot = nullptr;
    if (!enemy.loot.empty())
        loot = enemy.loot[static_cast<size_t>(Matan::Rnd(0, static_cast<int>(enemy.loot.size())))]
                   .get();
    if (loot) loot->ComposeDescription();
    const int x = 2 * enemy.maxHealth;
    Hero::data.GetExperience(x);
    // A restored fight whose loot names no known item gives no item, like a full inventory.
    if (!loot || !inventory || inventory->FindEmptySlot() == -1) {
        WriteEvent(Say(texts.victoryNoRoom, {.a = x}));
    } else {
        const std::string color = ItemStorage::SwitchQualityColorHex(*loot);
        WriteEvent(
            Say(texts.victoryWithLoot, {.itemColor = color, .itemName = loot->names, .a = x}));
        inventory->AddItem(*loot);
    }
    JournalOn();
    DeleteEnemyData();
    EndFight();
}

void EventJournal::EndFight() {
    Destroy(currentEnemy);
    currentEnemy = nullptr;
}

void EventJournal::SaveEnemy() {
    if (!currentEnemy) return;
    if (savedFight_ == fight_ && savedHealth_ == currentEnemy->health) return;
    Store::Current().SetString(kStoredFightKey, currentEnemy->ToJson());
    savedFight_ = fight_;
    savedHealth_ = currentEnemy->health;
}

void EventJournal::LoadEnemy() {
    Store& store = Store::Current();
    if (!store.HasKey(kStoredFightKey)) return;
    const std::string text = store.GetString(kStoredFightKey);
    Enemy& enemy = Add<Enemy>(kEnemyNode);
    std::vector<std::string> problems;
    // A stored fight that is no JSON object at all cannot be fought: a copy of the store is
    // kept and the player told before it is let go.
    if (!store.HoldsString(kStoredFightKey) || !ReadStoredFight(enemy, text, problems)) {
        store.NoteUnreadable(kStoredFightKey, "not a JSON object");
        Destroy(&enemy);
        DeleteEnemyData();
        return;
    }
    if (currentEnemy) Destroy(currentEnemy);
    if (!problems.empty()) {
        std::string problem;
        for (const std::string& one : problems)
            problem += (problem.empty() ? "" : ", ") + one;
        store.NoteUnreadable(kStoredFightKey, problem);
        // Written back mended at once, so the next start finds nothing to tell.
        store.SetString(kStoredFightKey, enemy.ToJson());
    }
    // The stored name is in the language of the game that stored it.
    if (!Hero::data.Text(enemy.nameRus, enemy.nameEng).empty()) enemy.NameByLanguage();
    currentEnemy = &enemy;
    ++fight_;
    savedFight_ = fight_;
    savedHealth_ = enemy.health;
    ShowBattle();
    SoundManager::PlayMusic("ДляБоя", true);
}

void EventJournal::DeleteEnemyData() {
    Store::Current().DeleteKey(kStoredFightKey);
    savedFight_ = 0;
}
