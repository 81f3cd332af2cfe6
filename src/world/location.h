#pragma once

#include <string>
#include <vector>

#include "engine/widgets/layout.h"

class Map;
class Label;
class Slider;
class Enemy;

// One of the eleven places of the world, pinned on the map at its position. Its values but
// the faction shares come with the content and never change.
class Location : public BoardPin {
    ASHEN_NODE(Location, "location")
public:
    Ref<Map> map;
    std::string names;    // in the current language
    std::string nameRus;  // the identity: equal nameRus, same place
    std::string nameEng;
    Ref<Label> nameText;
    Ref<Node> playerHere;
    Ref<Node> moveButton;  // holds the travel slider
    bool livingLocation = false;
    int weaponDropChance = 0;
    int bodyDropChance = 0;
    int headDropChance = 0;
    int backpackDropChance = 0;
    int consumablesDropChance = 0;
    Ref<Node> radiationIcon;
    int radiation = 0;
    int enemyChance = 0;
    std::vector<Ref<Enemy>> enemyList;
    // Shares of the three factions here, in percent; they only pick the icon shown.
    int redCommitte = 0;
    int consignment = 0;
    int commune = 0;
    Ref<Node> redCommitteIcon;
    Ref<Node> consignmentIcon;
    Ref<Node> communeIcon;

    using BoardPin::BoardPin;

    void OnCreate() override;  // the naming step
    void OnEnable() override;
    void OnFixedTick() override;

    void GiveName();
    void ChangeFractionLevel();
    void ChangeFractionIcon();
    void ComposeDescription();
    const std::string& Description() const { return description; }
    void ShowInfo();
    void ChangeCurrentLocation(const Slider& slider);

private:
    std::string description;
};
