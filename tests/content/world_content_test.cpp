/*
 * Loads the game's own content folder and checks the enemies and locations that end up in
 * WorldTemplates, then breaks the JSON one way at a time and checks which problem is reported. Two
 * tests read WorldTemplates::Current() after a good load. Two more hand ExpectEachProblem a table
 * in which a case pairs one edit with the file and message text it should produce. The last test
 * loads good content and then a broken folder, to show that a failed load leaves the current
 * templates in place. The templates are shared state, so a test that reads them loads them first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "items/item_main.h"
#include "items/item_templates.h"
#include "tests/content/content_folder.h"
#include "world/enemy.h"
#include "world/location.h"
#include "world/world_templates.h"

namespace {

using nlohmann::ordered_json;

// Returns a reference into the document, so an assignment through it edits the JSON in place. The
// non-const operator[] creates what it does not find, so an index past the end would grow the list
// with nulls instead of changing an entry. Use indices that exist in the content.
ordered_json& EnemyAt(ordered_json& json, int index) {
    return json["enemies"][index];
}

// Works like EnemyAt, on the locations list: the caller edits the returned entry directly, and a
// member name that is not there yet is added by the assignment.
ordered_json& LocationAt(ordered_json& json, int index) {
    return json["locations"][index];
}

TEST(WorldContentTest, TheGamesEnemiesLoadWithTheirLoot) {
    std::vector<std::string> problems;
    // The message after << is evaluated only when the assertion fails, so front() is not called on
    // the empty list of a good load. It does rely on a failed load leaving at least one problem.
    ASSERT_TRUE(content::Load(content::DefaultDir(), problems)) << problems.front();
    const WorldTemplates& world = WorldTemplates::Current();
    // A lower bound, so enemies can be added to the content without touching this test.
    EXPECT_GE(world.enemies.size(), 24u);
    std::set<std::string> qualities;
    for (const auto& enemy : world.enemies) {
        qualities.insert(enemy->quality);
        EXPECT_FALSE(enemy->nameEng.empty()) << enemy->nameRus;
        EXPECT_GT(enemy->maxHealth, 0) << enemy->nameRus;
        // Holds for each enemy in the list, so giving one a starting health below its maximum in
        // enemies.json would fail here.
        EXPECT_EQ(enemy->health, enemy->maxHealth) << "left out, health starts full";
        EXPECT_LE(enemy->minDamage, enemy->maxDamage) << enemy->nameRus;
        // Fatal, unlike the checks around it: an enemy without loot ends the test at once.
        ASSERT_FALSE(enemy->loot.empty()) << enemy->nameRus;
        for (const Ref<ItemMain>& item : enemy->loot)
            EXPECT_TRUE(item) << enemy->nameRus;
        // Compares addresses, so the lookup must return the very object held in the list. Two
        // enemies sharing a nameRus could not both pass, which makes this a check for unique names
        // as well.
        EXPECT_EQ(world.FindEnemy(enemy->nameRus), enemy.get());
    }
    // Compares whole sets, so it fails both when one of the four qualities has no enemy and when
    // an enemy brings in a fifth.
    EXPECT_EQ(qualities, (std::set<std::string>{"common", "rare", "legend", "myth"}));
    EXPECT_EQ(world.FindEnemy("Дракон"), nullptr);
}

// The paths in the expected texts count from zero, as the JSON indices do, so EnemyAt(j, 3) shows
// up as enemies[3]. Reordering enemies.json can break cases that lean on a particular entry.
TEST(WorldContentTest, EveryEnemyProblemNamesItsFileAndMember) {
    const BrokenCase cases[] = {
        {"missing file",
         [](const ContentFolder& f) { std::filesystem::remove(f.path() / "enemies.json"); },
         "enemies.json", "(file): cannot be read"},
        {"no list", [](const ContentFolder& f) { f.Write("enemies.json", "{\"enemy\": []}"); },
         "enemies.json", "enemies: missing"},
        {"empty list", [](const ContentFolder& f) { f.Write("enemies.json", "{\"enemies\": []}"); },
         "enemies.json", "enemies: is empty"},
        {"loot that is no item",
         [](const ContentFolder& f) {
             // Replaces the second loot name of the fourth enemy, so that enemy needs at least two
             // loot entries for this to be a replacement. The message points at the single entry,
             // not at the whole list.
             f.Edit("enemies.json", [](ordered_json& j) { EnemyAt(j, 3)["loot"][1] = "Корона"; });
         },
         "enemies.json", "enemies[3].loot[1]: no item named \"Корона\""},
        {"no loot",
         [](const ContentFolder& f) {
             f.Edit("enemies.json",
                    [](ordered_json& j) { EnemyAt(j, 0)["loot"] = ordered_json::array(); });
         },
         "enemies.json", "enemies[0].loot: is empty"},
        {"loot not a list",
         [](const ContentFolder& f) {
             f.Edit("enemies.json", [](ordered_json& j) { EnemyAt(j, 0)["loot"] = "Бинт"; });
         },
         "enemies.json", "enemies[0].loot: must be an array"},
        {"no health",
         [](const ContentFolder& f) {
             // Zero is the nearest value below the lowest allowed one, so this pins the lower edge
             // of the range.
             f.Edit("enemies.json", [](ordered_json& j) { EnemyAt(j, 2)["maxHealth"] = 0; });
         },
         "enemies.json", "enemies[2].maxHealth: 0 is outside 1.."},
        {"health above the full",
         [](const ContentFolder& f) {
             // Leaves maxHealth alone, so the case works as long as the third enemy's full health
             // is below 1000.
             f.Edit("enemies.json", [](ordered_json& j) { EnemyAt(j, 2)["health"] = 1000; });
         },
         "enemies.json", "enemies[2].health: is above maxHealth"},
        {"damage upside down",
         [](const ContentFolder& f) {
             // Sets both ends, so the outcome does not depend on the damage figures in the
             // content. With 9 as the minimum and 2 as the maximum, the problem is reported on
             // maxDamage.
             f.Edit("enemies.json", [](ordered_json& j) {
                 EnemyAt(j, 1)["minDamage"] = 9;
                 EnemyAt(j, 1)["maxDamage"] = 2;
             });
         },
         "enemies.json", "enemies[1].maxDamage: is below minDamage"},
        {"unknown quality",
         [](const ContentFolder& f) {
             f.Edit("enemies.json", [](ordered_json& j) { EnemyAt(j, 4)["quality"] = "epic"; });
         },
         "enemies.json", "enemies[4].quality: \"epic\" is not one of"},
        {"same name twice",
         [](const ContentFolder& f) {
             // Copies the first enemy's name onto the sixth. The later entry gets the blame and
             // the message refers back to the earlier one. The expected text spells the name out,
             // so renaming the first enemy means changing it here too.
             f.Edit("enemies.json",
                    [](ordered_json& j) { EnemyAt(j, 5)["nameRus"] = EnemyAt(j, 0)["nameRus"]; });
         },
         "enemies.json",
         "enemies[5].nameRus: \"Бешеная дворняга\" is already the name of enemies[0]"},
        {"misspelt member",
         [](const ContentFolder& f) {
             // Adds a new member beside the correct maxHealth, which stays valid, so the unknown
             // name is the sole thing wrong with the entry.
             f.Edit("enemies.json", [](ordered_json& j) { EnemyAt(j, 0)["maxHealht"] = 4; });
         },
         "enemies.json", "enemies[0].maxHealht: unknown member"},
    };
    ExpectEachProblem(cases);
}

TEST(WorldContentTest, TheElevenLocationsLieOnTheMapWithTheirEnemies) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(content::DefaultDir(), problems)) << problems.front();
    const WorldTemplates& world = WorldTemplates::Current();
    // Fatal because the lines below read locations[0] and back(), which need a list that is not
    // empty.
    ASSERT_EQ(world.locations.size(), 11u);
    EXPECT_TRUE(world.locations[0]->livingLocation);
    int inhabited = 0;
    // Starts below the lowest allowed chance, 0, so the first uninhabited location passes the
    // comparison whatever its chance is.
    int lastDanger = -1;
    for (const auto& location : world.locations) {
        inhabited += location->livingLocation ? 1 : 0;
        EXPECT_FALSE(location->nameEng.empty());
        EXPECT_GE(location->x, 0);
        EXPECT_LT(location->x, world.mapWidth);
        EXPECT_GE(location->y, 0);
        EXPECT_LT(location->y, world.mapHeight);
        // A location with no chance of a fight may have an empty enemy list; a positive chance
        // calls for at least two enemies.
        if (location->enemyChance > 0) {
            EXPECT_GE(location->enemyList.size(), 2u) << location->nameRus;
        }
        for (const Ref<Enemy>& enemy : location->enemyList)
            EXPECT_TRUE(enemy) << location->nameRus;
        // Inhabited places are left out of the comparison and do not move lastDanger, so they can
        // stand anywhere in the list. Equal neighbours pass: chances of 20, 20, 35 are fine, while
        // 35 followed by 20 fails.
        if (!location->livingLocation) {
            EXPECT_GE(location->enemyChance, lastDanger) << "danger rises along the list";
            lastDanger = location->enemyChance;
        }
    }
    EXPECT_EQ(inhabited, 4);
    EXPECT_GE(world.locations.back()->radiation, 3) << "the last place is worth a warning";
}

TEST(WorldContentTest, EveryLocationProblemNamesItsFileAndMember) {
    const BrokenCase cases[] = {
        {"unknown enemy",
         [](const ContentFolder& f) {
             f.Edit("locations.json",
                    [](ordered_json& j) { LocationAt(j, 6)["enemyList"][2] = "Дракон"; });
         },
         "locations.json", "locations[6].enemyList[2]: no enemy named \"Дракон\""},
        {"ten locations",
         [](const ContentFolder& f) {
             // Index 10 is the last of the eleven, so ten remain and the indices of the others do
             // not shift.
             f.Edit("locations.json", [](ordered_json& j) { j["locations"].erase(10); });
         },
         "locations.json", "locations: has 10 locations; the world has exactly 11"},
        {"chance above a hundred",
         [](const ContentFolder& f) {
             // 101 is one past the upper end of 0..100; the next case takes -1, one past the lower
             // end.
             f.Edit("locations.json",
                    [](ordered_json& j) { LocationAt(j, 3)["weaponDropChance"] = 101; });
         },
         "locations.json", "locations[3].weaponDropChance: 101 is outside 0..100"},
        {"negative chance",
         [](const ContentFolder& f) {
             f.Edit("locations.json",
                    [](ordered_json& j) { LocationAt(j, 3)["enemyChance"] = -1; });
         },
         "locations.json", "locations[3].enemyChance: -1 is outside 0..100"},
        {"off the map",
         [](const ContentFolder& f) {
             // The columns run from 0 to 75, so 76 is the first one off the right edge.
             f.Edit("locations.json", [](ordered_json& j) { LocationAt(j, 2)["x"] = 76; });
         },
         "locations.json", "locations[2].x: 76 is off the map, 0..75"},
        {"above the map",
         [](const ContentFolder& f) {
             f.Edit("locations.json", [](ordered_json& j) { LocationAt(j, 2)["y"] = -1; });
         },
         "locations.json", "locations[2].y: -1 is off the map"},
        {"one enemy to fight",
         [](const ContentFolder& f) {
             // Relies on the second location having a positive enemyChance, since the minimum of
             // two enemies applies to such places. The expected text stops in mid-sentence, so it
             // is meant to match part of the message.
             f.Edit("locations.json", [](ordered_json& j) {
                 LocationAt(j, 1)["enemyList"] = ordered_json::array({"Бешеная дворняга"});
             });
         },
         "locations.json", "locations[1].enemyList: has 1 enemies; a location with a positive"},
        {"uninhabited start",
         [](const ContentFolder& f) {
             f.Edit("locations.json",
                    [](ordered_json& j) { LocationAt(j, 0)["livingLocation"] = false; });
         },
         "locations.json", "locations[0].livingLocation: must be true"},
        {"same place twice",
         [](const ContentFolder& f) {
             f.Edit("locations.json", [](ordered_json& j) {
                 LocationAt(j, 7)["nameRus"] = LocationAt(j, 1)["nameRus"];
             });
         },
         "locations.json",
         "locations[7].nameRus: \"Старая автобаза\" is already the name of "
         "locations[1]"},
        {"no map",
         [](const ContentFolder& f) {
             f.Edit("locations.json", [](ordered_json& j) { j.erase("map"); });
         },
         "locations.json", "map: missing"},
        {"flat map",
         [](const ContentFolder& f) {
             f.Edit("locations.json", [](ordered_json& j) { j["map"]["height"] = 0; });
         },
         "locations.json", "map.height: 0 is outside 1.."},
        {"flag not a flag",
         [](const ContentFolder& f) {
             // The number 1 is not taken as true: the flag has to be a JSON boolean.
             f.Edit("locations.json",
                    [](ordered_json& j) { LocationAt(j, 4)["livingLocation"] = 1; });
         },
         "locations.json", "locations[4].livingLocation: must be true or false"},
        {"misspelt member",
         [](const ContentFolder& f) {
             f.Edit("locations.json", [](ordered_json& j) { LocationAt(j, 4)["radiaton"] = 3; });
         },
         "locations.json", "locations[4].radiaton: unknown member"},
        {"missing file",
         [](const ContentFolder& f) { std::filesystem::remove(f.path() / "locations.json"); },
         "locations.json", "(file): cannot be read"},
    };
    ExpectEachProblem(cases);
}

// The good load comes first so that there are known templates to keep. The broken folder then
// names an enemy that does not exist, and the load must fail without replacing anything.
TEST(WorldContentTest, ABrokenWorldKeepsTheTemplatesAsTheyWere) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(content::DefaultDir(), problems));
    // Kept as a bare address for comparison after the failed load; it is not dereferenced. Had the
    // load swapped in new locations, front() would be expected to give another object.
    const Location* before = WorldTemplates::Current().locations.front().get();
    ContentFolder folder;
    folder.Edit("locations.json",
                [](ordered_json& j) { LocationAt(j, 0)["enemyList"][0] = "Дракон"; });
    EXPECT_FALSE(content::Load(folder.path(), problems));
    EXPECT_EQ(WorldTemplates::Current().locations.front().get(), before);
    EXPECT_TRUE(WorldTemplates::Current().locations.front()->enemyList.front());
}

}  // namespace
