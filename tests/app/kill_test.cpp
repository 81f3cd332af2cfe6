#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

#include "content/content.h"
#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"
#include "hero/hero_data.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/item_main.h"
#include "items/item_templates.h"
#include "items/weapon.h"
#include "process.h"

using nlohmann::json;

namespace {

constexpr int kRounds = 100;
const char* const kWorn[] = {"Heroweapon", "Herohead", "Herobody", "Herobackpack"};

// Items with names of their own, so that every one can be followed through the kills.
struct Seeded {
    std::set<std::string> kept;    // never used up: each is in exactly one place
    std::set<std::string> usedUp;  // consumables: in one place or gone
    std::map<std::string, int> weight;
};

// Puts the hero and some carried items into an empty store and returns what must be found there
// later. The names come from the current item templates, so the content has to be loaded first.
Seeded Seed(Store& store) {
    const ItemTemplates& templates = ItemTemplates::Current();
    Seeded seeded;
    // The start items are only noted here, not stored: they are expected to turn up once the game
    // has run, and no carried item may share their names.
    for (const Ref<ItemMain>& start :
         {Ref<ItemMain>(templates.startWeapon), Ref<ItemMain>(templates.startHead),
          Ref<ItemMain>(templates.startBody), Ref<ItemMain>(templates.startBackpack)}) {
        seeded.kept.insert(start->nameRus);
    }
    int cell = 0;
    // Takes up to count items from a template list and gives each the next free cell. A name
    // already noted is skipped, since two items with one name could not be told apart when places
    // are counted.
    auto carry = [&](const std::vector<std::unique_ptr<ItemMain>>& list, int count, bool usedUp) {
        for (const auto& item : list) {
            if (count == 0) break;
            if (seeded.kept.count(item->nameRus) || seeded.usedUp.count(item->nameRus)) continue;
            (usedUp ? seeded.usedUp : seeded.kept).insert(item->nameRus);
            store.SetString("Slot" + std::to_string(cell++), item->ToJson());
            --count;
        }
    };
    // With long enough lists this fills nine cells, Slot0 to Slot8, while the bot picks from Slot0
    // to Slot9, so an empty cell gets clicked too.
    carry(templates.weapons, 2, false);
    carry(templates.head, 1, false);
    carry(templates.body, 1, false);
    carry(templates.backpack, 1, false);
    carry(templates.stuff, 1, false);
    carry(templates.consumables, 3, true);
    // Weights are noted for the whole template lists, not just the seeded items, so a stray
    // template item still has a weight to look up and gets as far as the check that names it as
    // unknown.
    for (const auto* list : {&templates.weapons, &templates.head, &templates.body,
                             &templates.backpack, &templates.stuff, &templates.consumables}) {
        for (const auto& item : *list)
            seeded.weight[item->nameRus] = item->weight;
    }
    Hero::Data hero;
    hero.player_name = "Живучий";
    store.SetString("Hero", WriteJson(hero));
    return seeded;
}

// The store after a kill is one tick's whole state; returns the carried weight it holds.
int ExpectWholeState(const std::filesystem::path& dir, const Seeded& seeded, int round) {
    auto store = SqliteStore::Open(dir);
    EXPECT_TRUE(store) << "round " << round;
    if (!store) return -1;
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object, so
    // a torn record fails the check below instead of throwing.
    json hero = json::parse(store->GetString("Hero"), nullptr, false);
    EXPECT_TRUE(hero.is_object()) << "round " << round;
    if (!hero.is_object()) return -1;
    EXPECT_GE(hero["health"].get<int>(), 0);
    EXPECT_LE(hero["health"].get<int>(), hero["maxHealth"].get<int>());
    EXPECT_LE(hero["energy"].get<int>(), hero["maxEnergy"].get<int>());
    EXPECT_GE(hero["maxWeight"].get<int>(), 40);
    EXPECT_EQ(hero["player_name"], "Живучий");

    std::map<std::string, int> places;
    int weight = 0;
    for (const StoreEntry& entry : store->All()) {
        // Worn items have keys of their own and carried ones start with "Slot"; other keys, such
        // as "Hero", hold no item and are passed over.
        bool worn = std::find(std::begin(kWorn), std::end(kWorn), entry.key) != std::end(kWorn);
        if (!worn && !entry.key.starts_with("Slot")) continue;
        json item = json::parse(std::get<std::string>(entry.value), nullptr, false);
        EXPECT_TRUE(item.is_object()) << "round " << round << ": " << entry.key;
        if (!item.is_object()) continue;
        std::string name = item["nameRus"];
        // Counted by name over worn and carried places together: an item saved in its new place
        // but not yet removed from the old one would count 2, and one removed too early 0.
        ++places[name];
        weight += item["weight"].get<int>();
        EXPECT_EQ(item["weight"].get<int>(), seeded.weight.at(name)) << name;
        if (item.contains("durability")) {
            EXPECT_GE(item["durability"].get<int>(), 0);
            EXPECT_LE(item["durability"].get<int>(), 100);
        }
    }
    // Indexing adds a zero for a name that was not met, so a lost item fails as 0 against 1. For a
    // consumable the same zero is fine, as it may have been used up.
    for (const std::string& name : seeded.kept)
        EXPECT_EQ(places[name], 1) << "round " << round << ": " << name << " is worn or in a cell";
    for (const std::string& name : seeded.usedUp)
        EXPECT_LE(places[name], 1) << "round " << round << ": " << name;
    for (const auto& [name, count] : places) {
        EXPECT_TRUE(seeded.kept.count(name) || seeded.usedUp.count(name))
            << "round " << round << ": " << name << " came from nowhere";
    }
    return weight;
}

class Bot {
public:
    Bot(PipedProcess& game, uint32_t seed) : game_(game), random_(seed) {}

    // Sends one command and waits for its one line of reply, so commands and replies stay in step.
    // Nothing comes back when the pipe is closed or the game stays silent for 20 seconds; a reply
    // that is not JSON still counts as an answer.
    std::optional<json> Ask(const json& command) {
        if (!game_.WriteLine(command.dump())) return std::nullopt;
        std::optional<std::string> line = game_.ReadLine(20);
        if (!line) return std::nullopt;
        return json::parse(*line, nullptr, false);
    }

    // One thing a player does; false once the game is gone.
    bool Act() {
        // Pick(5) gives 0 to 4 with equal odds, and 4 falls to the default, which sorts the
        // inventory.
        switch (Pick(5)) {
            case 0:
                return Ask({{"op", "tick"}, {"count", 1 + Pick(60)}}).has_value();
            case 1:
                return UseCell(Pick(10));
            case 2:
                return SpendAPoint(kSkills[Pick(3)]);
            case 3:
                return Explore();
            default:
                return Ask({{"op", "click"}, {"path", "MainScene/Inventory/Sort"}}).has_value();
        }
    }

    // 20 to 200 commands written at once, their answers read only afterwards, so a kill
    // lands while the game is inside the burst; false once the game is gone.
    bool Burst() {
        static const char* const kLines[] = {
            R"({"op":"tick","count":1})",
            R"({"op":"tick","count":7})",
            R"({"op":"click","path":"MainScene/Tabs/JournalTab"})",
            R"({"op":"hold","path":"MainScene/Journal/Explore/ExploreSlider","ticks":50})",
            R"({"op":"click","path":"MainScene/Tabs/SkillsTab"})",
            R"({"op":"click","path":"MainScene/Skills/List/Strength/Plus"})",
            R"({"op":"click","path":"MainScene/Skills/List/Carrying/Plus"})",
            R"({"op":"click","path":"MainScene/Tabs/InventoryTab"})",
            R"({"op":"click","path":"MainScene/Inventory/Sort"})",
            R"({"op":"click","path":"MainScene/Inventory/Cells/Slot1/Open"})",
            R"({"op":"close"})",
        };
        const int count = 20 + Pick(181);
        std::string burst;
        for (int i = 0; i < count; ++i)
            burst += std::string(kLines[Pick(static_cast<int>(std::size(kLines)))]) + "\n";
        burst.pop_back();
        if (!game_.WriteLine(burst)) return false;
        for (int i = 0; i < count; ++i) {
            if (!game_.ReadLine(20)) return false;
        }
        return true;
    }

private:
    int Pick(int count) { return std::uniform_int_distribution(0, count - 1)(random_); }

    static constexpr const char* kSkills[] = {"Strength", "Endurance", "Carrying"};

    // A skill point into skill, which raises a ceiling of the record too.
    bool SpendAPoint(const char* skill) {
        // Only the presence of a reply is checked, not its "ok", so a click refused for want of a
        // point does not end the round. The chain stops at the first missing reply, and the last
        // click returns to the inventory tab, where the other actions expect to be.
        return Ask({{"op", "click"}, {"path", "MainScene/Tabs/SkillsTab"}}) &&
               Ask({{"op", "click"},
                    {"path", std::string("MainScene/Skills/List/") + skill + "/Plus"}}) &&
               Ask({{"op", "click"}, {"path", "MainScene/Tabs/InventoryTab"}});
    }

    // A turn on the journal's exploration bar, worn items and the whole record changing.
    bool Explore() {
        return Ask({{"op", "click"}, {"path", "MainScene/Tabs/JournalTab"}}) &&
               Ask({{"op", "hold"},
                    {"path", "MainScene/Journal/Explore/ExploreSlider"},
                    {"ticks", 50}}) &&
               Ask({{"op", "click"}, {"path", "MainScene/Tabs/InventoryTab"}});
    }

    // Opens the cell's popup and presses its Use (equip, eat …) when it has one.
    bool UseCell(int cell) {
        std::string path = "MainScene/Inventory/Cells/Slot" + std::to_string(cell) + "/Open";
        if (!Ask({{"op", "click"}, {"path", path}})) return false;

        // What the click opened depends on the cell, so the popups are asked for instead of
        // assumed; an empty list simply skips the loop.
        std::optional<json> popups = Ask({{"op", "popups"}});
        if (!popups) return false;
        for (const json& popup : (*popups)["popups"]) {
            for (const json& button : popup["buttons"]) {
                if (button["name"] == "Use" && button["interactable"] == true) {
                    if (!Ask({{"op", "click"}, {"path", button["path"]}})) return false;
                    break;
                }
            }
            break;  // only the topmost one can be touched
        }
        // Using an item may leave its popup open or bring up another, so popups are closed until
        // the game answers that there was nothing to close. The next action then starts with none
        // in its way.
        for (;;) {
            std::optional<json> closed = Ask({{"op", "close"}});
            if (!closed) return false;
            if ((*closed)["ok"] != true) return true;
        }
    }

    PipedProcess& game_;
    std::mt19937 random_;
};

// Reads the carried weight from the inventory screen, or gives -1 when the game is gone or the
// label is not there.
int WeightShown(Bot& bot) {
    std::optional<json> screen = bot.Ask({{"op", "screen"}});
    if (!screen) return -1;
    for (const json& node : (*screen)["nodes"]) {
        if (node["path"] == "MainScene/Inventory/Weight") {
            std::string text = node["plain"];
            // Parsing starts after the first space and stops at the first character that is not a
            // digit, so a text like "Weight 12/40" gives 12.
            return std::stoi(text.substr(text.find(' ') + 1));
        }
    }
    return -1;
}

// The game's content, but where nothing is found at the start: exploring there changes the
// record and the worn items every turn while every item stays one of the seeded.
void FindNothingAtTheStart(const std::filesystem::path& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(ASHEN_CONTENT_DIR))
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    // The input stream is a temporary and is closed at the end of this statement, before the same
    // file is opened again for writing.
    json locations = json::parse(std::ifstream(dir / "locations.json"));
    // Index 0 is taken as the start location; the other locations keep their chances.
    for (const char* chance : {"weaponDropChance", "bodyDropChance", "headDropChance",
                               "backpackDropChance", "consumablesDropChance"})
        locations["locations"][0][chance] = 0;
    std::ofstream(dir / "locations.json") << locations.dump(2);
}

// The hero lives on between rounds: a defeat would open the next round on the defeat panel,
// and going on from there hands out fresh start items, which this test cannot follow.
void Revive(const std::filesystem::path& dir) {
    // Must run after ExpectWholeState, as it overwrites the hero record that the kill left behind.
    // Items are not touched, so the weight summed before still holds at the next start.
    auto store = SqliteStore::Open(dir);
    ASSERT_TRUE(store);
    json hero = json::parse(store->GetString("Hero"), nullptr, false);
    ASSERT_TRUE(hero.is_object());
    // Set to the record's own ceilings, which skill points may have raised, so that the values
    // stay within the limits checked after the next kill.
    hero["health"] = hero["maxHealth"];
    hero["energy"] = hero["maxEnergy"];
    hero["hungry"] = 100;
    hero["thirst"] = 100;
    hero["rads"] = 0;
    store->SetString("Hero", hero.dump());
    store->Flush();
}

TEST(KillTest, KilledAtRandomMomentsTheGameComesBackToOneWholeTick) {
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
    TempDir data;
    TempDir contentDir;
    FindNothingAtTheStart(contentDir.path());
    Seeded seeded;
    {
        auto store = SqliteStore::Open(data.path());
        ASSERT_TRUE(store);
        seeded = Seed(*store);
    }
    std::mt19937 moments(2026);
    int storedWeight = -1;  // the seeded store has no worn items yet
    for (int round = 0; round < kRounds; ++round) {
        PipedProcess game(ASHEN_BINARY,
                          {"--headless", "--data-dir", data.path().string(), "--content",
                           contentDir.path().string(), "--seed", std::to_string(round)});
        ASSERT_TRUE(game.Started());
        Bot bot(game, static_cast<uint32_t>(round));
        std::optional<json> chose =
            bot.Ask({{"op", "click"}, {"path", "StartScene/Languages/English"}});
        ASSERT_TRUE(chose) << "round " << round;
        ASSERT_EQ((*chose)["scene"], "MainScene") << "round " << round << ": " << *chose;
        ASSERT_TRUE(bot.Ask({{"op", "click"}, {"path", "MainScene/Tabs/InventoryTab"}}));
        ASSERT_TRUE(bot.Ask({{"op", "tick"}}));
        if (storedWeight >= 0) {
            EXPECT_EQ(WeightShown(bot), storedWeight)
                << "round " << round << ": the weight is the sum";
        }

        pid_t pid = game.Pid();
        int delayMicros = std::uniform_int_distribution(0, 30000)(moments);
        std::thread killer([pid, delayMicros] {
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
            kill(pid, SIGKILL);
        });
        // Every other round kills inside bursts of commands, not between one answer and
        // the next command.
        if (round % 2) {
            while (bot.Burst()) {
            }
        } else {
            while (bot.Act()) {
            }
        }
        killer.join();
        game.Finish();
        storedWeight = ExpectWholeState(data.path(), seeded, round);
        if (HasFailure()) break;
        Revive(data.path());
    }
}

// The start-up's signal mask as /proc tells it: the quit signal held back, or nothing known
// once the program is gone.
std::optional<bool> Holds(pid_t pid, int sig) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    bool zombie = false;
    while (std::getline(status, line)) {
        if (line.starts_with("State:")) zombie = line.find('Z') != std::string::npos;
        if (line.starts_with("SigBlk:") && !zombie) {
            uint64_t mask = std::stoull(line.substr(7), nullptr, 16);
            return (mask >> (sig - 1)) & 1;
        }
    }
    return std::nullopt;
}

// A Ctrl+C or Ctrl+\ in the moment before the terminal is set up once killed the game; it
// now waits for the terminal's handlers (here there is no terminal, and the game says so).
TEST(KillTest, AQuitSignalDuringStartUpWaitsForTheHandlers) {
    int caught = 0;
    // The held moment is short (the content loads fast): on a busy machine many starts may
    // be done before one is seen, so it tries until a few are caught.
    for (int run = 0; run < 200 && caught < 4; ++run) {
        const int sig = run % 2 ? SIGQUIT : SIGINT;
        PipedProcess game(ASHEN_BINARY, {"--memory-store", "--no-sound"});
        ASSERT_TRUE(game.Started());
        std::optional<bool> held;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((held = Holds(game.Pid(), sig)) == false &&
               std::chrono::steady_clock::now() < deadline) {
        }
        if (!held) continue;  // done before it was seen: nothing to send into
        ++caught;
        kill(game.Pid(), sig);
        EXPECT_EQ(game.Finish(), 1) << "killed by signal " << sig << " in run " << run;
    }
    EXPECT_GT(caught, 0) << "no start-up held the quit signals back";
}

}  // namespace
