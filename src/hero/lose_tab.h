#pragma once

#include <vector>

#include "engine/node.h"

class Hero;
class Button;

// The defeat panel over the main screen, shown when health reaches 0. Shown, it stops the
// hero object (and with it the saving), disables buttons and hides tabs; on its first tick
// it stores the defeat once.
class LoseTab : public Node {
    ASHEN_NODE(LoseTab, "panel")
public:
    Ref<Hero> hero;
    std::vector<Ref<Node>> tabs;       // panels closed at defeat
    std::vector<Ref<Button>> buttons;  // buttons disabled at defeat

    using Node::Node;

    void OnEnable() override;
    void OnFixedTick() override;
    // Go on with the same hero: start weapon, helmet and armour, 60 of each value; the
    // backpack and the inventory stay.
    void LoadSaveAndDropEquipment();
    // Start over: the cells, the fight and the hero are gone; the new-hero screen opens.
    void CreateNewHero();

private:
    bool defeatToStore_ = false;
};
