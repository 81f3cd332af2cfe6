#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <set>
#include <string>

#include "frontends/simulator/policy.h"

namespace simulator {

namespace {

constexpr int kCells = 30;
constexpr int kRepairBelow = 70;  // at 60 and up a weapon never misfires, armour always holds
constexpr int kRestBelow = 35;    // energy; a turn costs 4
constexpr int kEatBelow = 55;
constexpr int kMotel = 400;
constexpr int kShopBelow = 45;            // satiety or water at which food comes before the motel
constexpr int kHoursBetweenShopping = 1;  // the trader's goods change every hour
constexpr int kHealBelowPercent = 55;
constexpr int kTurnsBetweenLooks = 4;     // at the pack, for a need nothing met last time
constexpr int kTurnsBetweenMending = 10;  // wear is 1 or 2 a turn
constexpr int kLockLow = 38;              // the pin's window is 32 … 70; aim well inside it
constexpr int kLockHigh = 64;
constexpr int kMaxLockWait = 400;

const char* const kWornPopups[] = {"WeaponMessage", "HeadMessage", "BodyMessage",
                                   "BackpackMessage"};

std::string Cell(int index, const char* part) {
    return "Inventory/Cells/Slot" + std::to_string(index) + "/Open" + part;
}

// The first whole number in text after `from`.
int NumberIn(std::string_view text, size_t from) {
    size_t at = text.find_first_of("0123456789", from);
    int value = 0;
    if (at != std::string_view::npos)
        std::from_chars(text.data() + at, text.data() + text.size(), value);
    return value;
}

// What a button says: the labels inside it.
std::string ButtonText(const Node& button) {
    std::string text;
    for (const auto& child : button.Children()) {
        if (auto* label = dynamic_cast<const Label*>(child.get())) text += label->PlainText();
        text += ButtonText(*child);
    }
    return text;
}

int Average(int low, int highExclusive) {
    return std::max(low, (low + std::max(low, highExclusive - 1)) / 2);
}

// What the map's information popup says of a place.
struct Place {
    bool assessed = false;
    bool inhabited = false;
    int loot = 0;
    int danger = 100;
    int radiation = 100;
};

// Eats, drinks and heals at thresholds, wears the best it finds and sells or takes apart the
// rest, keeps its gear mended, fights only the fights it expects to survive, rests and shops in
// inhabited places, and moves on to richer ground as its level allows.
class CarefulPolicy : public Policy {
public:
    void Upkeep(Life& life) override {
        ++turnsSinceLook_;
        ++turnsSinceMending_;
        const Vitals& v = life.vitals;
        bool needs = v.bleeding || v.hungry < kEatBelow || v.thirst < kEatBelow ||
                     v.health * 100 < v.maxHealth * kHealBelowPercent || v.rads > 15 ||
                     v.energy < kRestBelow;
        bool mend = turnsSinceMending_ >= kTurnsBetweenMending;
        // A find it knows it keeps needs no look at the pack.
        if (auto known = kept_.find(life.foundName); life.foundSomething && known != kept_.end()) {
            Keep(known->second);
            life.foundSomething = false;
        }
        if (life.foundSomething || mend || life.overweight ||
            (needs && turnsSinceLook_ >= kTurnsBetweenLooks)) {
            SeeToBackpack(life, mend);
            life.foundSomething = false;
            turnsSinceLook_ = 0;
            if (mend) turnsSinceMending_ = 0;
        }
        if (WantsTown(life)) VisitTown(life);
        if (life.vitals.known != knownPlaces_ ||
            (rations_ > 0 && BestPlace(life) != life.vitals.location))
            Travel(life);
    }

    void Fight(Life& life) override {
        std::string name = life.hands.Read("Journal/Battle/Enemy/EnemyName");
        int enemyHealth = NumberIn(name, name.rfind('('));
        ReadEnemyDamage(life);
        const Vitals& v = life.vitals;
        const ItemFacts& weapon = life.worn[kWeapon];
        // Expected damage of one exchange each way: the aim and the misfire, body and head
        // shots; the enemy's hit chance and its head blows.
        double fires = std::min(100, weapon.durability + 40) / 100.0;
        double mine = 0.7 * fires * Average(weapon.minDamage, weapon.maxDamage) * 1.25;
        double theirs = 0.75 * enemyDamage_ * 1.25;
        double exchanges = mine > 0 ? enemyHealth / mine + 1 : 100;
        double margin = std::max(15.0, v.maxHealth * 0.2);
        // Cover gives 15 energy and draws a blow 40 times in 100: worth it against a weak foe.
        double coverCost = 0.4 * std::max(1.0, enemyDamage_ - life.worn[kBody].armor * 1.0);
        if (v.energy < 60 && coverCost <= 2 && v.health > v.maxHealth / 2)
            return life.Fight(BattleAction::Defense);
        if (v.health - exchanges * theirs > margin) return life.Fight(BattleAction::Attack);
        if (grenades_ > 0 && enemyHealth > mine) {
            --grenades_;
            return life.Fight(BattleAction::Grenade);
        }
        if (v.energy >= 30) return life.Fight(BattleAction::Escape);
        life.Fight(v.health > theirs * 2 ? BattleAction::Defense : BattleAction::Attack);
    }

    void PickLock(Life& life) override {
        for (int pin = 0; pin < 4; ++pin) {
            std::string at = "Journal/Lockbreak/Box/Pin" + std::to_string(pin);
            if (!Hands::Shown(life.hands.Find(at + "/Place/Mark"))) continue;
            auto* bar = life.hands.Find<Slider>(at + "/Bar");
            for (int wait = 0; bar && wait < kMaxLockWait; ++wait) {
                if (bar->Value() > kLockLow && bar->Value() < kLockHigh) break;
                life.hands.Tick();
            }
            break;
        }
        life.hands.Click("Journal/Lockbreak/Box/Break");
    }

    // The choice that gives up something carried (it pays best), else the last one that
    // asks for nothing (the way out).
    void AnswerEvent(Life& life, Node& panel) override {
        Button* giving = nullptr;
        Button* wayOut = nullptr;
        for (const auto& child : panel.Children()) {
            auto* choice = dynamic_cast<Button*>(child.get());
            auto* face = choice ? choice->Find<Label>("Label") : nullptr;
            if (!face) continue;
            std::string text = face->PlainText();
            size_t needs = text.find("(needs: ");
            if (needs == std::string::npos) {
                wayOut = choice;
                continue;
            }
            std::string item = text.substr(needs + 8, text.rfind(')') - needs - 8);
            if (!giving && std::find(pack_.begin(), pack_.end(), item) != pack_.end())
                giving = choice;
        }
        life.hands.Click(giving ? giving : wayOut);
        if (Hands::Shown(&panel)) {
            life.hands.CloseAll();
            pack_.clear();  // what it thought it carried was not there
        }
    }

private:
    // The fight's first entry tells the enemy's damage: "… health and [2-5] damage."
    void ReadEnemyDamage(Life& life) {
        std::string entry = life.NewestEntry();
        size_t from = entry.find("health and [");
        if (from == std::string::npos) return;
        size_t dash = entry.find('-', from);
        if (dash == std::string::npos) return;
        enemyDamage_ = Average(NumberIn(entry, from), NumberIn(entry, dash));
    }

    // Looks at every carried item: uses what the hero needs now, wears what is better, and
    // keeps the rest to sell where there is a trader, taking it apart elsewhere.
    void SeeToBackpack(Life& life, bool mend) {
        if (!life.OpenTab("Inventory")) return;
        pack_.clear();
        junk_.clear();
        food_ = water_ = rations_ = grenades_ = 0;
        // Too heavy to go on: what is for sale is taken apart at once.
        bool canSell =
            places_[static_cast<size_t>(life.vitals.location)].inhabited && !life.overweight;
        ReadLoad(life);
        for (int cell = 0; cell < kCells; ++cell) {
            std::string shown = life.hands.Read(Cell(cell, "/Name"));
            if (shown.starts_with("×")) break;  // beyond the backpack
            if (shown.empty() || shown == "—") continue;
            // What it knows it keeps, it does not look at again until it is needed.
            auto known = kept_.find(shown);
            if (known != kept_.end() && !NeededNow(life.vitals, known->second) &&
                load_ <= maxLoad_) {
                Keep(known->second);
                continue;
            }
            if (canSell && forSale_.count(shown)) {
                junk_.push_back(cell);
                continue;
            }
            PopupCanvas* popup = life.OpenPopup(Cell(cell, ""));
            if (!popup) continue;
            ItemFacts item =
                ReadItemFacts(Hands::PopupText(*popup, "Title"), Hands::PopupText(*popup, "Text"));
            switch (Handle(life, *popup, item)) {
                case Verdict::Kept:
                    Keep(item);
                    if (popup->name == "ConsumablesMessage" || item.name == "Grenade")
                        kept_[shown] = item;
                    break;
                case Verdict::Junk:
                    if (canSell) {
                        junk_.push_back(cell);
                        forSale_.insert(shown);
                    } else {
                        life.hands.Click(Hands::PopupButton(*popup, "Demount"));
                    }
                    break;
                case Verdict::Used:
                    break;
            }
            life.hands.CloseAll();
            life.Look();
        }
        if (mend) MendGear(life);
        life.OpenTab("Journal");
    }

    enum class Verdict { Used, Kept, Junk };

    // Acts on the item whose popup is open.
    Verdict Handle(Life& life, PopupCanvas& popup, const ItemFacts& item) {
        for (size_t kind = 0; kind < std::size(kWornPopups); ++kind) {
            if (popup.name != kWornPopups[kind]) continue;
            bool bearable = load_ + item.weight - life.worn[kind].weight <= maxLoad_;
            if (bearable && item.GainOver(life.worn[kind]) > 0 &&
                life.hands.Click(Hands::PopupButton(popup, "Use")) && !Refused(life)) {
                load_ += item.weight - life.worn[kind].weight;
                life.worn[kind] = item;
                return Verdict::Used;
            }
            return Verdict::Junk;
        }
        if (popup.name == "StuffMessage")
            return item.name == "Grenade" ? Verdict::Kept : Verdict::Junk;
        // Too heavy to explore: what can be eaten goes first.
        bool lighten = load_ > maxLoad_ && item.health >= 0;
        if ((NeededNow(life.vitals, item) || lighten) &&
            life.hands.Click(Hands::PopupButton(popup, "Use"))) {
            load_ -= item.weight;
            return Verdict::Used;
        }
        return Verdict::Kept;
    }

    // The inventory's "carried / most" label.
    void ReadLoad(Life& life) {
        std::string shown = life.hands.Read("Inventory/Weight");
        size_t slash = shown.find('/');
        if (slash == std::string::npos) return;
        load_ = NumberIn(shown, 0);
        maxLoad_ = NumberIn(shown, slash);
    }

    static bool Refused(Life& life) {
        std::vector<PopupCanvas*> open = life.hands.Popups();
        return !open.empty() && Hands::PopupText(*open.front(), "Title") == "Error";
    }

    void Keep(const ItemFacts& item) {
        pack_.push_back(item.name);
        food_ += item.hunger > 0;
        water_ += item.thirst > 0;
        rations_ += item.name == "MRE";
        grenades_ += item.name == "Grenade";
    }

    static bool NeededNow(const Vitals& v, const ItemFacts& item) {
        if (item.rads > 0 && v.rads > 10) return false;
        return (v.bleeding && item.stopsBleeding) ||
               (item.health > 0 && v.health * 100 < v.maxHealth * kHealBelowPercent) ||
               (item.hunger > 0 && item.health >= 0 && v.hungry < kEatBelow) ||
               (item.thirst > 0 && v.thirst < kEatBelow) || (item.rads < 0 && v.rads > 15) ||
               (item.energy > 0 && v.energy < kRestBelow);
    }

    void MendGear(Life& life) {
        for (size_t kind = 0; kind < life.worn.size(); ++kind) {
            PopupCanvas* popup =
                life.OpenPopup(std::string("Inventory/Worn/") + kWornButtons[kind]);
            if (!popup) continue;
            ItemFacts item =
                ReadItemFacts(Hands::PopupText(*popup, "Title"), Hands::PopupText(*popup, "Text"));
            if (item.durability < kRepairBelow &&
                life.hands.Click(Hands::PopupButton(*popup, "Repair")) && !Refused(life))
                item.durability = 100;
            life.worn[kind] = item;
            life.hands.CloseAll();
        }
        life.Look();
    }

    // Services when they are needed and paid for; the trader every few in-game hours (its
    // goods change every hour) while the pack is short of food, water or a ration, or holds
    // something to sell.
    bool WantsTown(const Life& life) const {
        const Vitals& v = life.vitals;
        const Place& here = places_[static_cast<size_t>(v.location)];
        if (here.assessed && !here.inhabited) return false;
        int hour = v.day * 24 + v.hour;
        return (v.energy < kRestBelow && v.rubles >= kMotel) ||
               (v.health * 100 < v.maxHealth * 40 && v.rubles >= 800) || NeedsTheBar(v) ||
               (hour - shoppedHour_ >= kHoursBetweenShopping &&
                (!junk_.empty() || food_ < 2 || water_ < 2 || rations_ < 1));
    }

    // Sleeps, eats at the bar, is treated, and buys food, water and rations.
    void VisitTown(Life& life) {
        Hands& hands = life.hands;
        if (!life.OpenTab("Town") || !hands.Click("Town/TownTabs/ServicesTab")) return;
        Place& here = places_[static_cast<size_t>(life.vitals.location)];
        here.inhabited = !Hands::Shown(hands.Find("Town/Services/Closed"));
        if (!here.inhabited) {
            here.assessed = true;
            life.OpenTab("Journal");
            return;
        }
        const Vitals& v = life.vitals;
        auto service = [&](const char* name, bool wanted, int price) {
            if (!wanted || v.rubles < price) return;
            hands.Hold(std::string("Town/Services/List/") + name + "/Slider");
            hands.CloseAll();
            life.Look();
        };
        service("Motel", v.energy < kRestBelow, kMotel);
        service("Health", v.health * 100 < v.maxHealth * 40 || v.bleeding, 800);
        service("Drink", NeedsTheBar(v), 500);
        shoppedHour_ = life.vitals.day * 24 + life.vitals.hour;
        if (hands.Click("Town/TownTabs/TraderTab") &&
            !Hands::Shown(hands.Find("Town/Trader/Closed")))
            Shop(life);
        life.OpenTab("Journal");
    }

    void Shop(Life& life) {
        for (int cell : junk_) {
            PopupCanvas* popup =
                life.OpenPopup("Town/Trader/Goods/Mine/Sell" + std::to_string(cell) + "/Open");
            if (popup) life.hands.Click(Hands::PopupButton(*popup, "Sell"));
            life.hands.CloseAll();
        }
        junk_.clear();
        life.Look();
        const Vitals& v = life.vitals;
        // A night's rest comes first, unless the hero is starving or parched.
        int reserve = Parched(v) ? 0 : kMotel;
        for (int offer = 0; offer < 5 && (food_ < 2 || water_ < 2 || rations_ < 1); ++offer) {
            std::string at = "Town/Trader/Goods/Offers/Offer" + std::to_string(offer) + "/Open";
            // Goods it has seen are not looked at again unless it wants them and can pay.
            std::string shown = life.hands.Read(at + "/Name");
            auto seen = offers_.find(shown);
            if (seen != offers_.end() &&
                (!Wanted(seen->second) || v.rubles - seen->second.price < reserve))
                continue;
            PopupCanvas* popup = life.OpenPopup(at);
            if (!popup) continue;
            ItemFacts item =
                ReadItemFacts(Hands::PopupText(*popup, "Title"), Hands::PopupText(*popup, "Text"));
            offers_[shown] = item;
            Button* buy = Hands::PopupButton(*popup, "Buy");
            int price = buy ? NumberIn(ButtonText(*buy), 0) : 0;
            if (Wanted(item) && price > 0 && v.rubles - price >= reserve && life.hands.Click(buy)) {
                Keep(item);
                life.Look();
            }
            life.hands.CloseAll();
        }
    }

    bool NeedsTheBar(const Vitals& v) const {
        return v.rubles >= 500 && ((v.hungry < 35 && food_ == 0) || (v.thirst < 35 && water_ == 0));
    }

    // Food and water come before a night's rest when they run this low.
    static bool Parched(const Vitals& v) { return v.hungry < kShopBelow || v.thirst < kShopBelow; }

    bool Wanted(const ItemFacts& item) const {
        return (rations_ < 1 && item.name == "MRE") ||
               (food_ < 2 && item.hunger > 0 && item.health >= 0 && item.rads <= 0) ||
               (water_ < 2 && item.thirst > 0 && item.rads <= 0);
    }

    // Learns what the newly known places are like, and goes to the best one the hero is
    // ready for when it carries a ration for the way.
    void Travel(Life& life) {
        if (!life.OpenTab("Map")) return;
        knownPlaces_ = life.vitals.known;
        for (size_t at = 0; at < places_.size(); ++at) {
            if (knownPlaces_[at] && !places_[at].assessed)
                Assess(life, static_cast<int>(at), places_[at]);
        }
        int best = BestPlace(life);
        if (best != life.vitals.location && rations_ > 0 &&
            life.hands.Hold("Map/Board/Location" + std::to_string(best) + "/Actions/Move/Slider"))
            --rations_;
        life.hands.CloseAll();
        life.OpenTab("Journal");
    }

    int BestPlace(const Life& life) const {
        int best = life.vitals.location;
        for (size_t at = 0; at < places_.size(); ++at) {
            if (knownPlaces_[at] &&
                Better(places_[at], places_[static_cast<size_t>(best)], life.vitals.level))
                best = static_cast<int>(at);
        }
        return best;
    }

    void Assess(Life& life, int at, Place& place) {
        PopupCanvas* popup =
            life.OpenPopup("Map/Board/Location" + std::to_string(at) + "/Actions/Info");
        if (!popup) return;
        std::string text = Hands::PopupText(*popup, "Text");
        auto figure = [&text](const char* label) {
            size_t found = text.find(label);
            return found == std::string::npos ? 0 : NumberIn(text, found);
        };
        place.assessed = true;
        place.inhabited = text.starts_with("INHABITED");
        place.loot = figure("FOOD: ") + figure("WEAPONS: ") + 2 * figure("CLOTHES: ");
        place.danger = figure("DANGER: ");
        place.radiation = figure("RADIATION: ");
        life.hands.CloseAll();
    }

    // Richer ground the hero is ready for: its danger and radiation grow with the level.
    static bool Better(const Place& place, const Place& than, int level) {
        if (!place.assessed || place.danger > 10 + 5 * level || place.radiation > 1 + level)
            return false;
        return place.loot + (place.inhabited ? 10 : 0) > than.loot + (than.inhabited ? 10 : 0);
    }

    std::array<Place, 11> places_{};
    std::array<bool, 11> knownPlaces_{};
    std::vector<std::string> pack_;
    std::vector<int> junk_;                    // cells whose items are for sale
    std::map<std::string, ItemFacts> kept_;    // by the name its cell shows
    std::map<std::string, ItemFacts> offers_;  // the trader's goods seen, by name
    std::set<std::string> forSale_;            // what it will not use, by name
    int load_ = 0;
    int maxLoad_ = 40;
    int food_ = 0;
    int water_ = 0;
    int rations_ = 0;
    int grenades_ = 0;
    int turnsSinceLook_ = 0;
    int turnsSinceMending_ = 0;
    int shoppedHour_ = -kHoursBetweenShopping;
    int enemyDamage_ = 5;
};

}  // namespace

std::unique_ptr<Policy> MakeNaivePolicy();

std::unique_ptr<Policy> MakePolicy(PolicyName name) {
    if (name == PolicyName::Naive) return MakeNaivePolicy();
    return std::make_unique<CarefulPolicy>();
}

}  // namespace simulator
