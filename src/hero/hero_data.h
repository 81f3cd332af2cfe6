#pragma once

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/json_record.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "hero/hero.h"

// The in-game clock: day from 1, hour 0..23, minute 0..59.
struct HeroTime {
    float x = 1;
    float y = 9;
    float z = 0;
    static constexpr auto Fields() {
        return std::tuple{JsonField{"x", &HeroTime::x}, JsonField{"y", &HeroTime::y},
                          JsonField{"z", &HeroTime::z}};
    }
};

// The one hero record. Every subsystem reads and changes Hero::data directly.
class Hero::Data {
public:
    Ref<Inventory> inventory;
    Ref<Messager> messager;
    Ref<Trader> trader;
    Ref<Map> map;
    Ref<LoseTab> loseTab;
    int health = 100;
    int maxHealth = 100;
    int energy = 100;
    int maxEnergy = 100;
    int hungry = 100;
    int thirst = 100;
    std::vector<std::string> effects;
    int rads = 0;
    int maxWeight = 40;
    int rubles = 500;
    Ref<Location> currentLocation;
    int currentLocationNum = 0;
    std::array<bool, 11> locationList{true};
    int redCommitte = 0;
    int consignment = 0;
    int commune = 0;
    std::string player_name = "Vasiliy";
    std::string player_skin = "Герой0";
    std::string player_proff = "Грузчик";
    HeroTime time;
    int battles = 0;
    int level = 1;
    int exp = 0;
    int points = 5;
    int commonDetails = 0;
    int rareDetails = 0;
    int craftLevel = 1;
    int traderRubles = 800;
    int radioEnergy = 90;
    int strength = 0;
    int medicine = 0;
    int endurance = 0;
    int carrying = 0;
    int agility = 0;
    int accuracy = 0;
    int heavyWeapon = 0;
    int lightWeapon = 0;
    int intelligence = 0;
    // The worn items: the record's own copies, always present after the main screen starts.
    Ref<Head> head;
    Ref<Body> body;
    Ref<Backpack> backpack;
    Ref<Weapon> weapon;
    std::string language = "RUS";

    // Survival.
    void HealthControl(int d);
    bool EnergyControl(int e);
    void HungryControl(int h);
    void ThirstControl(int t);
    void RadsControl(int r);
    void GetEffect(const std::string& s);
    void RemoveEffect(const std::string& s);

    // Equipment: the record takes a copy of the new item; the old one goes back to the
    // inventory.
    void ChangeEquipment(Weapon& item);
    void ChangeEquipment(Body& item);
    void ChangeEquipment(Head& item);
    void ChangeEquipment(Backpack& item);

    // Time, experience and factions.
    // Raised once for every full in-game hour GetTime passes; the trader restocks on it.
    // It outlives the record, which a restart replaces.
    static inline Signal hourEvent;
    void GetTime(int m);
    std::string ReturnTime() const;
    void GetExperience(int e);
    // The experience the level is full at: one point more brings the next level.
    int LevelExperience() const { return level * 120 + 250; }
    void OpenNewLocation();
    void RedCommiteControl(int r);
    void ConsignmentControl(int r);
    void CommuneControl(int r);

    bool IsRussian() const { return language == "RUS"; }
    // The Russian or the English text, by the record's language.
    std::string Text(const std::string& rus, const std::string& eng) const {
        return IsRussian() ? rus : eng;
    }

    // The stored form: every stored field in declaration order.
    static constexpr auto Fields() {
        return std::tuple{
            JsonField{"health", &Data::health},
            JsonField{"maxHealth", &Data::maxHealth},
            JsonField{"energy", &Data::energy},
            JsonField{"maxEnergy", &Data::maxEnergy},
            JsonField{"hungry", &Data::hungry},
            JsonField{"thirst", &Data::thirst},
            JsonField{"effects", &Data::effects},
            JsonField{"rads", &Data::rads},
            JsonField{"maxWeight", &Data::maxWeight},
            JsonField{"rubles", &Data::rubles},
            JsonField{"currentLocationNum", &Data::currentLocationNum},
            JsonField{"locationList", &Data::locationList},
            JsonField{"redCommitte", &Data::redCommitte},
            JsonField{"consignment", &Data::consignment},
            JsonField{"commune", &Data::commune},
            JsonField{"player_name", &Data::player_name},
            JsonField{"player_skin", &Data::player_skin},
            JsonField{"player_proff", &Data::player_proff},
            JsonField{"time", &Data::time},
            JsonField{"battles", &Data::battles},
            JsonField{"level", &Data::level},
            JsonField{"exp", &Data::exp},
            JsonField{"points", &Data::points},
            JsonField{"commonDetails", &Data::commonDetails},
            JsonField{"rareDetails", &Data::rareDetails},
            JsonField{"craftLevel", &Data::craftLevel},
            JsonField{"traderRubles", &Data::traderRubles},
            JsonField{"radioEnergy", &Data::radioEnergy},
            JsonField{"strength", &Data::strength},
            JsonField{"medicine", &Data::medicine},
            JsonField{"endurance", &Data::endurance},
            JsonField{"carrying", &Data::carrying},
            JsonField{"agility", &Data::agility},
            JsonField{"accuracy", &Data::accuracy},
            JsonField{"heavyWeapon", &Data::heavyWeapon},
            JsonField{"lightWeapon", &Data::lightWeapon},
            JsonField{"intelligence", &Data::intelligence},
        };
    }

private:
    friend class Hero;
    bool messageBool = false;  // the exhaustion popup was shown for this exhaustion
};
