#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "journal/battle_texts.h"

class Enemy;
class EventStorage;
class Image;
class Inventory;
class ItemStorage;
class Label;
class LockBreak;
class Messager;
class Radio;
class Slider;

// The journal: the last two entries of the hero's diary, each stamped with the clock, and
// the panels play moves between (exploration, battle, lock-breaking, special events). The
// fight is played here too, blow by blow; the journal owns the enemy copy being fought.
//
// Arrangements: exploration shows `journal` and `standartInterface`; battle `journal` and
// `battleInterface`; lock `lockbreakInterface`; a special event one of `specialEvent`.
class EventJournal : public Node {
    ASHEN_NODE(EventJournal, "journal")
public:
    // The store key of a fight in progress: the journal's designed name and "enemy".
    static constexpr const char* kStoredFightKey = "ЖурналСобытийenemy";
    // The special event waiting for its answer: its panel's name.
    static constexpr const char* kStoredEventKey = "eventInProgress";

    Ref<EventStorage> eventStorage;
    Ref<Messager> messager;
    Ref<Inventory> inventory;
    Ref<ItemStorage> itemStorage;
    Ref<Radio> radio;
    std::vector<Ref<Label>> eventText;  // [0] the newest entry, [1] the one before
    Ref<Node> journal;
    Ref<Node> standartInterface;
    Ref<Node> battleInterface;
    Ref<LockBreak> lockbreakInterface;
    Ref<Enemy> currentEnemy;  // a child of the journal while a fight is on
    Ref<Image> sliderImage;
    Ref<Slider> enemySlider;
    Ref<Label> enemyName;
    std::vector<Ref<Node>> objs;
    std::vector<Ref<Node>> specialEvent;

    using Node::Node;

    void WriteEvent(const std::string& s);
    // Back to exploring: whatever box or event was open is over, in the store too.
    void JournalOn();
    // A found box's new lock, or a special event, in place of the journal; each is stored
    // until it is over, so that a quit does not end it.
    void OpenLock();
    void OpenSpecialEvent(Node& panel);
    void OverloadIndicators();

    // An exploration turn, when the held exploration slider passes 99: costs, time, the
    // radio's charge, then one outcome drawn with the current location's chances.
    void EnterEvent(Slider& slider);

    // Battle. Each button operation pays its costs first, then plays its exchange.
    void StartBattle(const Enemy& enemy);
    void Attack();
    void Defense();
    void ThrowGrenade();
    void Escape();
    void EnemyLose();
    // The fight in progress is kept under kStoredFightKey and restored at start-up.
    void SaveEnemy();
    void LoadEnemy();
    void DeleteEnemyData();

    // The background music, then a stored fight, lock or special event if there is one.
    void OnStart() override;
    // The enemy bar glides towards the enemy's health; the fight is stored.
    void OnFixedTick() override;

private:
    // The costs and gains of a turn, in their order.
    void ReduceParameteres();
    // The outcome cascade: the first check that succeeds decides the turn.
    void DrawOutcome();
    void LoadSpecialEvent();

    const BattleTexts& Texts() const;
    // The pattern with the current enemy's colour and name in its slots.
    std::string Say(std::string_view pattern, BattleSlots slots = {}) const;
    void EnemyReply(std::string& entry);
    // The exchange's entry, the victory check, and the fight stored as it now stands.
    void Conclude(const std::string& entry);
    void BleedingRoll(int chance, std::string_view text);
    void ShowBattle();
    void EndFight();

    // Each fight gets a new number. The bar's caption and the stored fight remember the
    // fight and health they were last made from, so an unchanged fight costs nothing a tick.
    int fight_ = 0;
    int captionedFight_ = 0;
    int captionedHealth_ = 0;
    int captionedMaxHealth_ = 0;
    int savedFight_ = 0;
    int savedHealth_ = 0;
};
