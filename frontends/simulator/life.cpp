/*
 * Plays one life through Hands and tallies it in a LifeResult. Start gets to the main scene and
 * keeps references to the panels that Play then checks. A pass of Play closes popups, looks at the
 * screen, settles a finished fight, tests for the end, and then takes a step: fight, lock, event,
 * or upkeep followed by exploring. The step is kept in last_, so that the next pass can tell what
 * a defeat came from. Battle buttons have to be pressed through Fight, since the action it records
 * decides how the fight is counted.
 */
#include "frontends/simulator/life.h"

#include <time.h>

#include "frontends/simulator/policy.h"

namespace simulator {

namespace {

// Steps in a row without an exploration turn before a life counts as stuck.
constexpr int kMaxIdleSteps = 300;

const char* const kBar = "Journal/Explore/ExploreSlider";
const char* const kFullBackpack = "I don't want to search items";

// The quality colours the journal writes a found item's name in, as kQualities.
constexpr std::array<std::string_view, 4> kQualityColours = {"#7a9c65", "#37a49d", "#c1599e",
                                                             "#ffd528"};

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool Saw(const std::vector<std::string>& titles, std::string_view title) {
    for (const std::string& seen : titles) {
        if (seen == title) return true;
    }
    return false;
}

// Processor time of the whole process, so time spent waiting is not counted.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

// The table is indexed by the enumerator's value, so it must keep the order of Cause; a missing
// entry would yield an empty name.
std::string_view CauseName(Cause cause) {
    constexpr std::array<std::string_view, kCauseCount> kNames = {
        "alive",     "battle",   "exhaustion", "hunger", "thirst",
        "radiation", "bleeding", "event",      "other",  "stuck"};
    return kNames[static_cast<size_t>(cause)];
}

bool Life::Start() {
    if (!hands.Click("Languages/English")) return false;
    // A hero needs a name before Begin.
    if (!hands.InScene("HeroScene") || !hands.Type("NameRow/Name", "Bot") ||
        !hands.Click("Choices/Begin"))
        return false;
    hands.Tick();
    if (!hands.InScene("MainScene")) return false;
    bar_ = Ref<Slider>(hands.Find<Slider>(kBar));
    battle_ = Ref<Node>(hands.Find("Journal/Battle"));
    lock_ = Ref<Node>(hands.Find("Journal/Lockbreak"));
    events_ = Ref<Node>(hands.Find("Journal/SpecialEvents"));
    loseTab_ = Ref<Node>(hands.Find("LoseTab"));
    entry_ = Ref<Label>(hands.Find<Label>("Journal/Entries/Entry0"));
    if (!bar_ || !battle_ || !lock_ || !events_ || !loseTab_ || !entry_) return false;
    // The entry already on show is recorded, so that Look does not take it for a new find.
    shownEntry_ = entry_->text;
    ReadWorn();
    return true;
}

void Life::ReadWorn() {
    if (!OpenTab("Inventory")) return;
    for (size_t kind = 0; kind < worn.size(); ++kind) {
        if (PopupCanvas* popup = OpenPopup(std::string("Inventory/Worn/") + kWornButtons[kind]))
            worn[kind] =
                ReadItemFacts(Hands::PopupText(*popup, "Title"), Hands::PopupText(*popup, "Text"));
        // A popup left open could block the click on the next Worn button.
        hands.CloseAll();
    }
    OpenTab("Journal");
}

bool Life::OpenTab(const char* tab) {
    return hands.Click(std::string("Tabs/") + tab + "Tab");
}

PopupCanvas* Life::OpenPopup(std::string_view button) {
    if (!hands.Click(button)) return nullptr;
    std::vector<PopupCanvas*> open = hands.Popups();
    return open.empty() ? nullptr : open.front();
}

std::string Life::NewestEntry() {
    return entry_ ? entry_->PlainText() : std::string();
}

void Life::Look() {
    int before = vitals.rubles;
    vitals.Read();
    // Only rises count: 100, 130, 90 and 110 on successive looks add 30 and 20, so 50. Spending
    // and earning between two looks are netted.
    if (vitals.rubles > before) result_.roublesEarned += vitals.rubles - before;
    if (entry_ && entry_->text != shownEntry_) {
        shownEntry_ = entry_->text;
        NoteFind(shownEntry_);
    }
}

// A found item closes its entry in its quality colour: loot, a victory's spoils, a lock's box.
void Life::NoteFind(const std::string& entry) {
    if (!EndsWith(entry, "].</color>") && !EndsWith(entry, "]</color>.")) return;
    size_t colour = entry.rfind("<color=#");
    if (colour == std::string::npos) return;
    // Seven characters on from the match is the '#' itself, so hex has the form of the table's
    // entries; "#37a49d" is found at quality 1.
    std::string_view hex = std::string_view(entry).substr(colour + 7, 7);
    for (size_t quality = 0; quality < kQualityColours.size(); ++quality) {
        if (hex == kQualityColours[quality]) {
            ++result_.found[quality];
            foundSomething = true;
            std::string plain = StripMarkup(entry);
            size_t open = plain.rfind('[');
            size_t close = plain.rfind(']');
            if (open != std::string::npos && close > open)
                foundName = plain.substr(open + 1, close - open - 1);
        }
    }
}

void Life::Fight(BattleAction action) {
    constexpr std::array<const char*, 4> kButtons = {"Attack", "Defense", "Grenade", "Escape"};
    lastBlow_ = action;
    hands.Click(std::string("Journal/Battle/Actions/") + kButtons[static_cast<size_t>(action)]);
}

// Defeat is tested first; after that the last action decides, so an escape that failed and was
// followed by an attack ends as a win.
void Life::NoteFightOver(bool defeated) {
    fighting_ = false;
    if (defeated)
        ++result_.fightsLost;
    else if (lastBlow_ == BattleAction::Escape)
        ++result_.fightsFled;
    else
        ++result_.fightsWon;
}

// False leaves the turn uncounted, and Play then lets its idle count run on.
bool Life::Explore() {
    if (vitals.energy < 4) ++result_.exhaustedTurns;
    if (!hands.Hold(bar_.get())) return false;
    // The overweight refusal empties the bar too, but costs nothing and writes no entry.
    std::vector<PopupCanvas*> open = hands.Popups();
    overweight = !open.empty() && Hands::PopupText(*open.front(), "Title") == "Overweight";
    if (overweight) return false;
    ++result_.turns;
    // Past the entry's clock stamp.
    if (NewestEntry().find(kFullBackpack) != std::string::npos) ++result_.fullBackpackTurns;
    return true;
}

// The order decides when several causes hold: with energy and thirst both at 0 the answer is
// Exhaustion. An event is blamed only after the warnings and the empty vitals. last_ still names
// the step of the pass before, as Play asks this ahead of choosing a new one.
Cause Life::CauseOfDefeat(const std::vector<std::string>& titles) const {
    if (last_ == Step::Fight) return Cause::Battle;
    if (Saw(titles, "VERY HIGH RADIATION")) return Cause::Radiation;
    if (Saw(titles, "Bleeding")) return Cause::Bleeding;
    if (vitals.energy == 0) return Cause::Exhaustion;
    if (vitals.thirst == 0) return Cause::Thirst;
    if (vitals.hungry == 0) return Cause::Hunger;
    if (last_ == Step::Event) return Cause::Event;
    return Cause::Other;
}

LifeResult Life::Play(Policy& policy) {
    if (!Start()) {
        result_.cause = Cause::Stuck;
        return result_;
    }
    // Read directly rather than through Look, so that the opening rubles are not counted as
    // earned.
    vitals.Read();
    double started = ProcessorSeconds();
    std::array<bool, 11> visited{};
    int idle = 0;
    for (;;) {
        std::vector<std::string> titles = hands.CloseAll();
        Look();
        // The remainder keeps the index inside the array.
        visited[static_cast<size_t>(vitals.location) % visited.size()] = true;
        bool defeated = Hands::Shown(loseTab_.get());
        bool inFight = Hands::Shown(battle_.get());
        if (fighting_ && (!inFight || defeated)) NoteFightOver(defeated);
        if (defeated) {
            result_.cause = CauseOfDefeat(titles);
            result_.gearLost = worn[kWeapon].price + worn[kHead].price + worn[kBody].price;
            break;
        }
        // A cap ends the life without setting a cause.
        if (result_.turns >= caps_.maxTurns || vitals.DaysPlayed() >= caps_.maxDays) break;
        // Passes count up until Explore succeeds, so the 301st in a row without a turn ends the
        // life.
        if (++idle > kMaxIdleSteps) {
            result_.cause = Cause::Stuck;
            break;
        }
        if (inFight) {
            fighting_ = true;
            last_ = Step::Fight;
            policy.Fight(*this);
        } else if (Hands::Shown(lock_.get())) {
            last_ = Step::Lock;
            policy.PickLock(*this);
        } else if (Node* event = OpenEvent()) {
            last_ = Step::Event;
            policy.AnswerEvent(*this, *event);
        } else if (!Hands::Shown(bar_.get())) {
            OpenTab("Journal");
        } else {
            last_ = Step::Upkeep;
            policy.Upkeep(*this);
            // Popups left open by the policy could block the bar, and a change of tab could leave
            // it hidden.
            hands.CloseAll();
            if (!Hands::Shown(bar_.get())) OpenTab("Journal");
            last_ = Step::Explore;
            if (Explore()) idle = 0;
        }
    }
    result_.playSeconds = ProcessorSeconds() - started;
    result_.days = vitals.DaysPlayed();
    result_.level = vitals.level;
    result_.roublesHeld = vitals.rubles;
    result_.placesVisited = 0;
    for (bool place : visited)
        result_.placesVisited += place;
    return result_;
}

Node* Life::OpenEvent() {
    if (!events_) return nullptr;
    for (const auto& panel : events_->Children()) {
        if (Hands::Shown(panel.get())) return panel.get();
    }
    return nullptr;
}

}  // namespace simulator
