#pragma once

#include <string>
#include <vector>

#include "engine/node.h"

class Enemy;
class EventJournal;
class ItemMain;

// One choice of a special event. It sits on the choice's button (as its child); the button
// hangs in the event's panel. Taking it applies everything below, writes its entry, returns
// to the journal and closes the panel; a needed item the hero lacks refuses it with a popup
// and changes nothing.
//
// Signs: health, energy, hungry and thirst are costs; radiation, rubles and the three
// standings are added.
class SpecialEventOption : public Node {
    ASHEN_NODE(SpecialEventOption, "special-event-option")
public:
    Ref<EventJournal> eventJournal;
    std::string resultRus;
    std::string resultEng;
    int health = 0;
    int energy = 0;
    int hungry = 0;
    int thirst = 0;
    int radiation = 0;
    int rubles = 0;
    int redCommitte = 0;
    int consignment = 0;
    int commune = 0;
    std::vector<Ref<ItemMain>> itemList;  // one of them is given; may be empty
    std::string desiredItemRus;           // needed and taken; empty when none is
    std::string desiredItemEng;
    Ref<Enemy> enemy;  // attacks when the choice is taken, or none

    SpecialEventOption() : Node("Option") {}

    void SpecialEvent();
};
