/*
 * Plays the game as a separate headless process for 200 turns and checks after each that the turn
 * left a visible trace and that the hero's numbers stay in range. The bot knows the game only
 * through JSON: it sends one command, reads one answer and looks for nodes by path in the screen
 * it got back. Each turn first clears whatever the last one opened, then holds the exploration
 * bar. A screen listing is a snapshot, so the bot asks for a new one after acting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "process.h"

using nlohmann::json;

namespace {

constexpr int kTurns = 200;
const char* const kBar = "MainScene/Journal/Explore/ExploreSlider";
const char* const kEntry = "MainScene/Journal/Entries/Entry0";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A bot that plays the game headless by the documented paths only, as a player would: it
// explores, eats and takes apart what it carries, fights or runs, picks locks and answers
// special events.
class ExploreBot {
public:
    explicit ExploreBot(const std::string& seed)
        : game_(ASHEN_BINARY, {"--headless", "--memory-store", "--seed", seed}) {}

    // A game that has gone silent yields a made-up refusal, so callers that look at ok need no
    // extra test.
    json Ask(const json& command) {
        EXPECT_TRUE(game_.WriteLine(command.dump()));
        std::optional<std::string> line = game_.ReadLine(30);
        EXPECT_TRUE(line) << "no answer to " << command.dump();
        if (!line) return json{{"ok", false}, {"error", "no answer"}};
        return json::parse(*line);
    }
    // For commands that must succeed; where a refusal is a normal outcome, as in Unpack, Ask is
    // used directly.
    json Ok(const json& command) {
        json answer = Ask(command);
        EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " → " << answer.dump();
        return answer;
    }
    void Click(const std::string& path) { Ok({{"op", "click"}, {"path", path}}); }
    void Tick(int count) { Ok({{"op", "tick"}, {"count", count}}); }

    // The visible nodes by path.
    std::vector<json> Nodes() { return Ok({{"op", "screen"}})["nodes"].get<std::vector<json>>(); }
    // The result points into nodes, so it lasts only as long as that vector and must not be taken
    // from a temporary.
    const json* Node(const std::vector<json>& nodes, const std::string& path) {
        for (const json& node : nodes) {
            if (node["path"] == path) return &node;
        }
        return nullptr;
    }
    // The newest entry, also while the defeat panel hides the journal.
    std::string Entry() {
        std::vector<json> nodes =
            Ok({{"op", "screen"}, {"hidden", true}})["nodes"].get<std::vector<json>>();
        const json* entry = Node(nodes, kEntry);
        return entry ? entry->value("text", "") : "";
    }
    json Hero() { return Ok({{"op", "hero"}})["hero"]; }

    void Start() {
        Click("StartScene/Languages/English");
        // The listing is taken once: the name input has to come before the Begin button in it, and
        // the loop stops after Begin because the remaining nodes belong to the screen just left.
        for (const json& node : Nodes()) {
            // A hero needs a name.
            if (node["kind"] == "input")
                Ok({{"op", "type"}, {"path", node["path"]}, {"text", "Bot"}});
            if (node["kind"] == "button" && EndsWith(node["path"], "/Begin")) {
                Click(node["path"]);
                break;
            }
        }
        Tick(1);
    }

    // Closes every popup; the titles it saw.
    std::vector<std::string> ClosePopups() {
        std::vector<std::string> titles;
        for (;;) {
            json popups = Ok({{"op", "popups"}})["popups"];
            if (popups.empty()) return titles;
            titles.push_back(popups[0]["plain"]["title"].get<std::string>());
            Ok({{"op", "close"}});
        }
    }

    // Whatever the last turn opened, played to its end, until exploring is possible again.
    void BackToExploring() {
        // Popups go first because the bot reads and clicks the screen beneath them. Each of at
        // most 500 passes takes one step and looks again, so a fight or a lock can be played over
        // many passes, and a game that stays stuck fails instead of looping forever.
        for (int step = 0; step < 500; ++step) {
            ClosePopups();
            std::vector<json> nodes = Nodes();
            if (Node(nodes, kBar)) return;
            if (const json* carryOn = FindEnding(nodes, "/Continue")) {
                Click((*carryOn)["path"]);
                Tick(2);
                ++defeats;
            } else if (Node(nodes, "MainScene/Journal/Battle")) {
                // Energy of 30 or more tries Escape, 29 or less chooses Defense.
                Click(Hero()["energy"].get<int>() >= 30
                          ? "MainScene/Journal/Battle/Actions/Escape"
                          : "MainScene/Journal/Battle/Actions/Defense");
                ++exchanges;
            } else if (Node(nodes, "MainScene/Journal/Lockbreak")) {
                PickOnePin(nodes);
            } else if (const json* event = OpenEvent(nodes)) {
                AnswerEvent(nodes, (*event)["path"]);
            } else if (Node(nodes, "MainScene/Tabs/JournalTab")) {
                Click("MainScene/Tabs/JournalTab");
            } else {
                Tick(1);
            }
        }
        ADD_FAILURE() << "the bot could not get back to exploring";
    }

    // Uses what can be used and takes apart the rest, so the bag stays light and the hero fed.
    // An item that ends the hero ends the unpacking too.
    void Unpack() {
        // Ask, not Ok: a refused click is no failure here, and the BackToExploring that follows in
        // the test sorts out the screen.
        if (!Ask({{"op", "click"}, {"path", "MainScene/Tabs/InventoryTab"}})["ok"]) return;
        for (int cell = 0; cell < 30; ++cell) {
            std::string slot = "MainScene/Inventory/Cells/Slot" + std::to_string(cell) + "/Open";
            std::vector<json> nodes = Nodes();
            const json* face = Node(nodes, slot + "/Name");
            // An empty cell shows a dash, and a missing text counts as one too.
            if (!face || face->value("plain", "—") == "—") continue;
            if (!Ask({{"op", "click"}, {"path", slot}})["ok"]) return;
            json popups = Ok({{"op", "popups"}})["popups"];
            if (!popups.empty()) {
                // Demount is tried first, and Use only when Demount is absent or not interactable;
                // an item that offers neither stays in the bag.
                for (const char* action : {"Demount", "Use"}) {
                    auto button =
                        std::find_if(popups[0]["buttons"].begin(), popups[0]["buttons"].end(),
                                     [&](const json& b) { return b["name"] == action; });
                    if (button != popups[0]["buttons"].end() && (*button)["interactable"]) {
                        Click((*button)["path"]);
                        break;
                    }
                }
            }
            Tick(1);
            ClosePopups();
        }
        Ask({{"op", "click"}, {"path", "MainScene/Tabs/JournalTab"}});
    }

    int defeats = 0;
    int exchanges = 0;
    int locks = 0;
    int events = 0;

private:
    const json* FindEnding(const std::vector<json>& nodes, const std::string& end) {
        for (const json& node : nodes) {
            if (node["kind"] == "button" && EndsWith(node["path"], end)) return &node;
        }
        return nullptr;
    }
    const json* OpenEvent(const std::vector<json>& nodes) {
        const std::string prefix = "MainScene/Journal/SpecialEvents/";
        for (const json& node : nodes) {
            const std::string& path = node["path"].get_ref<const std::string&>();
            // Only the panel itself matches: a path with a further slash after the prefix, such as
            // one ending in /Choice0, is a child.
            if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
                return &node;
        }
        return nullptr;
    }
    // Waits for the current pin to sway into the window, then presses.
    void PickOnePin(const std::vector<json>& nodes) {
        // Counts pins worked on, one per call, so a lock of several pins adds more than one.
        ++locks;
        int current = 0;
        // The highest-numbered visible mark wins; with none visible it stays on pin 0.
        for (int pin = 0; pin < 4; ++pin) {
            std::string mark =
                "MainScene/Journal/Lockbreak/Box/Pin" + std::to_string(pin) + "/Place/Mark";
            if (Node(nodes, mark)) current = pin;
        }
        std::string bar = "MainScene/Journal/Lockbreak/Box/Pin" + std::to_string(current) + "/Bar";
        for (int wait = 0; wait < 400; ++wait) {
            std::vector<json> now = Nodes();
            const json* pin = Node(now, bar);
            if (!pin) return;
            double value = (*pin)["value"];
            // Both ends are excluded: 41 is pressed, 40 and 62 are not. After 400 looks it presses
            // wherever the bar stands, so the loop always ends.
            if (value > 40 && value < 62) break;
            Tick(1);
        }
        Click("MainScene/Journal/Lockbreak/Box/Break");
    }
    // The choices in order until one is taken; a refused one brings a popup.
    void AnswerEvent(const std::vector<json>& nodes, const std::string& panel) {
        ++events;
        for (int choice = 0; choice < 4; ++choice) {
            std::string path = panel + "/Choice" + std::to_string(choice);
            // nodes is from before the first choice, so it tells which choices the panel had;
            // whether the panel is gone is read afresh after each click.
            if (!Node(nodes, path)) break;
            Click(path);
            ClosePopups();
            if (!Node(Nodes(), panel)) return;
        }
        ADD_FAILURE() << panel << " kept the bot in";
    }

    PipedProcess game_;
};

void ExpectInRange(const json& hero, int turn) {
    auto in = [&](const char* field, int low, int high) {
        int value = hero[field];
        EXPECT_GE(value, low) << field << " after turn " << turn;
        EXPECT_LE(value, high) << field << " after turn " << turn;
    };
    // The ceilings come from the same record, so a hero whose maximum has grown is measured
    // against the new one.
    in("health", 0, hero["maxHealth"]);
    in("energy", 0, hero["maxEnergy"]);
    in("hungry", 0, 100);
    in("thirst", 0, 100);
    in("rads", 0, 1000000);
    in("radioEnergy", 0, 100);
    in("redCommitte", -100, 100);
    in("consignment", -100, 100);
    in("commune", -100, 100);
    in("level", 1, 1000);
    in("exp", 0, 1000000);
    in("commonDetails", 0, 1000000);
    in("rareDetails", 0, 1000000);
    const json& time = hero["time"];
    EXPECT_GE(time["x"].get<double>(), 1);
    EXPECT_GE(time["y"].get<double>(), 0);
    EXPECT_LE(time["y"].get<double>(), 23);
    EXPECT_GE(time["z"].get<double>(), 0);
    EXPECT_LE(time["z"].get<double>(), 59);
}

// Each turn is one hold of the exploration bar; each shows in the journal (an entry), or
// opens a lock, an event or a fight, or finds a location (its popup), or ends the hero.
TEST(ExploreBotTest, TwoHundredTurnsKeepTheHeroInRangeAndEachShows) {
    ExploreBot bot("20261224");
    ASSERT_TRUE(bot.Ok({{"op", "tick"}})["ok"].get<bool>());
    bot.Start();
    int shown = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        bot.BackToExploring();
        // Turns 4, 9, 14 and so on up to 199 unpack, 40 times in all. Unpacking may end on another
        // tab or in a defeat, hence the second way back.
        if (turn % 5 == 4) {
            bot.Unpack();
            bot.BackToExploring();
        }
        // Read only now, since unpacking and the way back can add entries that are not this
        // turn's.
        std::string before = bot.Entry();
        json hold = bot.Ok({{"op", "hold"}, {"path", kBar}, {"ticks", 50}});
        EXPECT_EQ(hold["value"], 0) << "turn " << turn << ": the bar empties when it acts";
        // Taken before the popups are closed, so panel and defeat are judged on the screen the
        // hold left behind.
        std::vector<json> nodes = bot.Nodes();
        bool entry = bot.Entry() != before;
        bool panel = bot.Node(nodes, "MainScene/Journal/Lockbreak") ||
                     std::any_of(nodes.begin(), nodes.end(), [](const json& node) {
                         return node["path"].get<std::string>().rfind(
                                    "MainScene/Journal/SpecialEvents/", 0) == 0;
                     });
        std::vector<std::string> titles = bot.ClosePopups();
        bool found = std::find(titles.begin(), titles.end(), "New location") != titles.end();
        bool overweight = std::find(titles.begin(), titles.end(), "Overweight") != titles.end();
        // A turn that ends the hero shows the defeat panel over whatever else it did.
        bool defeat = bot.Node(nodes, "MainScene/LoseTab") != nullptr;
        EXPECT_TRUE(entry || panel || found || overweight || defeat)
            << "turn " << turn << " left no trace";
        // Overweight or defeat alone explains a turn but does not count as shown. The total must
        // reach 200 * 9 / 10 = 180, so up to 20 turns may be such.
        shown += entry || panel || found;
        ExpectInRange(bot.Hero(), turn);
    }
    EXPECT_GE(shown, kTurns * 9 / 10) << "nearly every turn is a turn, not a refusal";
    EXPECT_GT(bot.locks + bot.events, 0);
    bot.Ok({{"op", "quit"}});
}

}  // namespace
