#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "items/item_main.h"
#include "items/item_templates.h"
#include "tests/content/content_folder.h"
#include "world/enemy.h"
#include "world/world_templates.h"

namespace {

using nlohmann::ordered_json;

ordered_json& EnemyAt(ordered_json& json, int index) {
    return json["enemies"][index];
}

TEST(WorldContentTest, TheGamesEnemiesLoadWithTheirLoot) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(content::DefaultDir(), problems)) << problems.front();
    const WorldTemplates& world = WorldTemplates::Current();
    EXPECT_GE(world.enemies.size(), 24u);
    std::set<std::string> qualities;
    for (const auto& enemy : world.enemies) {
        qualities.insert(enemy->quality);
        EXPECT_FALSE(enemy->nameEng.empty()) << enemy->nameRus;
        EXPECT_GT(enemy->maxHealth, 0) << enemy->nameRus;
        EXPECT_EQ(enemy->health, enemy->maxHealth) << "left out, health starts full";
        EXPECT_LE(enemy->minDamage, enemy->maxDamage) << enemy->nameRus;
        ASSERT_FALSE(enemy->loot.empty()) << enemy->nameRus;
        for (const Ref<ItemMain>& item : enemy->loot)
            EXPECT_TRUE(item) << enemy->nameRus;
        EXPECT_EQ(world.FindEnemy(enemy->nameRus), enemy.get());
    }
    EXPECT_EQ(qualities, (std::set<std::string>{"common", "rare", "legend", "myth"}));
    EXPECT_EQ(world.FindEnemy("Дракон"), nullptr);
}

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
             f.Edit("enemies.json", [](ordered_json& j) { EnemyAt(j, 2)["maxHealth"] = 0; });
         },
         "enemies.json", "enemies[2].maxHealth: 0 is outside 1.."},
        {"health above the full",
         [](const ContentFolder& f) {
             f.Edit("enemies.json", [](ordered_json& j) { EnemyAt(j, 2)["health"] = 1000; });
         },
         "enemies.json", "enemies[2].health: is above maxHealth"},
        {"damage upside down",
         [](const ContentFolder& f) {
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
             f.Edit("enemies.json",
                    [](ordered_json& j) { EnemyAt(j, 5)["nameRus"] = EnemyAt(j, 0)["nameRus"]; });
         },
         "enemies.json",
         "enemies[5].nameRus: \"Бешеная дворняга\" is already the name of enemies[0]"},
        {"misspelt member",
         [](const ContentFolder& f) {
             f.Edit("enemies.json", [](ordered_json& j) { EnemyAt(j, 0)["maxHealht"] = 4; });
         },
         "enemies.json", "enemies[0].maxHealht: unknown member"},
    };
    ExpectEachProblem(cases);
}

}  // namespace
