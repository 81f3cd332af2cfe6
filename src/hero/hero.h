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

// The hero's object on the main screen; owns the one hero record.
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

    // Wires the record to this screen's objects before anything on the screen starts.
    void OnCreate() override;
    // A hero stored with health 0 sees the defeat panel again.
    void OnStart() override;
};
