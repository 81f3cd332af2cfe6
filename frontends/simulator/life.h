#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "frontends/simulator/hands.h"
#include "frontends/simulator/item_facts.h"
#include "frontends/simulator/life_result.h"
#include "frontends/simulator/vitals.h"

namespace simulator {

class Policy;

struct Caps {
    int maxTurns = 10000;
    int maxDays = 365;
};

// The four battle buttons.
enum class BattleAction { Attack, Defense, Grenade, Escape };

// The worn items in the order of the inventory's Worn row.
enum WornKind { kWeapon, kHead, kBody, kBackpack };
inline constexpr std::array<const char*, 4> kWornButtons = {"Weapon", "Head", "Body", "Backpack"};

// One life, from the start screen to the first defeat or a cap. The loop looks at the
// screen, lets the policy act on whatever is open (a fight, a lock, an event) and otherwise
// lets it see to the hero before it holds the exploration bar for the next turn.
class Life {
public:
    Life(Hands& playing, Caps caps) : hands(playing), caps_(caps) {}
    LifeResult Play(Policy& policy);

    Hands& hands;
    Vitals vitals;                  // as of the last look
    std::array<ItemFacts, 4> worn;  // what the hero wears, as its popups last said
    bool foundSomething = false;    // an item came in since the policy last looked
    std::string foundName;          // the last one's name, as the journal wrote it
    bool overweight = false;        // the last hold was refused for the load

    void Look();
    void Fight(BattleAction action);
    // Shows a main-screen tab ("Inventory", "Journal", "Town" …); false when it cannot.
    bool OpenTab(const char* tab);
    // Opens the popup behind a button; null when none opened.
    PopupCanvas* OpenPopup(std::string_view button);
    // The plain texts of the journal's newest entries.
    std::string NewestEntry();

private:
    enum class Step { None, Explore, Fight, Lock, Event, Upkeep };
    bool Start();
    void ReadWorn();
    bool Explore();
    Node* OpenEvent();
    void NoteFind(const std::string& entry);
    Cause CauseOfDefeat(const std::vector<std::string>& titles) const;
    void NoteFightOver(bool defeated);

    Caps caps_;
    LifeResult result_;
    Step last_ = Step::None;
    bool fighting_ = false;
    BattleAction lastBlow_ = BattleAction::Attack;
    std::string shownEntry_;
    Ref<Slider> bar_;
    Ref<Node> battle_;
    Ref<Node> lock_;
    Ref<Node> events_;
    Ref<Node> loseTab_;
    Ref<Label> entry_;
};

}  // namespace simulator
