#pragma once

#include <string>

#include "engine/node.h"

class Inventory;
class Messager;
class Trader;
class Map;
class LoseTab;
class Location;
class Weapon;
class Head;
class Body;
class Backpack;

// The hero's object on the main screen; owns the one hero record and its worn items, and
// stores the whole state on every fixed tick while it is shown.
//
// Start-up, when the main screen creates it: 1 the inventory is bound and every cell loads
// its item; 2 the other screen objects are bound; 3 the hero gets copies of the start
// equipment; 4 the start location; 5 the map names its locations; 6 the carried weight;
// 7 the stored record is read over the in-memory one (a maxWeight below 40 becomes 40);
// 8 showRate; 9 (before the first tick) HealthControl(0), so a stored defeat shows again.
// Each fixed tick: the cells, the weight, the record (Save).
class Hero : public Node {
    ASHEN_NODE(Hero, "hero")
public:
    class Data;  // hero/hero_data.h
    static Data data;
    static std::string showRate;

    Ref<Messager> messager;
    Ref<Inventory> inventory;
    Ref<Map> map;
    Ref<Trader> trader;
    Ref<LoseTab> loseTab;
    Ref<Head> startHead;
    Ref<Body> startBody;
    Ref<Backpack> startBackpack;
    Ref<Weapon> startWeapon;
    Ref<Location> startLocation;

    using Node::Node;

    // The record and its worn items under "Hero", "Heroweapon", "Herohead", "Herobody",
    // "Herobackpack"; a worn item the record lacks is stored as an empty text.
    static void Save();
    // The text Save stores under "Hero" for the record as it stands, composed again only
    // when a stored field changed.
    static const std::string& RecordText();
    // Deletes those keys, so the next start makes a new hero.
    static void Forget();
    // The stored record over Hero::data, the stored worn items over the start ones.
    void Load();
    // Fresh copies of the start weapon, helmet and body armour; the backpack stays.
    void StartEquipment();

    void OnCreate() override;
    void OnStart() override;
    void OnFixedTick() override;
    void OnStore() override;

private:
    // The cells, the weight and the record, as every tick stores them.
    void StoreAll();
};
