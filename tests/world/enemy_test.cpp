/*
 * Checks how an enemy is copied from its template, coloured by quality and written to and read
 * from JSON. The fixture loads the content folder, and the tests take the first enemy in the
 * current world templates as their read-only original. Instantiate gives a copy named in the
 * hero's language, while plain assignment gives one that is still unnamed. The stored form holds
 * loot as item names, so reading it back needs the item templates already loaded.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "content/content.h"
#include "items/item_main.h"
#include "items/item_storage.h"
#include "items/item_templates.h"
#include "tests/ui/game_fixture.h"
#include "world/enemy.h"
#include "world/world_templates.h"

namespace {

class EnemyTest : public GameFixture {
protected:
    EnemyTest() {
        std::vector<std::string> problems;
        EXPECT_TRUE(content::Load(content::DefaultDir(), problems));
    }
    // Going through at() makes empty content throw here rather than read past the end.
    const Enemy& Template() const { return *WorldTemplates::Current().enemies.at(0); }
};

TEST_F(EnemyTest, ACopyTakesItsNameInTheLanguageAndLeavesTheTemplate) {
    Enemy& russian = Instantiate(Template());
    EXPECT_EQ(russian.names, Template().nameRus);
    // Switched between the two copies, so the second Instantiate has to read the language afresh.
    Hero::data.language = "ENG";
    Enemy& english = Instantiate(Template());
    EXPECT_EQ(english.names, Template().nameEng);
    english.health -= 50;
    EXPECT_EQ(Template().health, Template().maxHealth);
    EXPECT_EQ(english.loot.size(), Template().loot.size());
    EXPECT_TRUE(Template().names.empty()) << "a template hangs in no scene and is never named";
}

TEST_F(EnemyTest, QualityColoursAreTheItemColours) {
    // The last two rows are the fallback: "boss" and an empty quality both get the common colour.
    const std::pair<const char*, const char*> cases[] = {
        {"common", "#7a9c65"}, {"rare", "#37a49d"}, {"legend", "#c1599e"},
        {"myth", "#ffd528"},   {"boss", "#7a9c65"}, {"", "#7a9c65"},
    };
    for (const auto& [quality, hex] : cases) {
        Enemy enemy;
        enemy.quality = quality;
        EXPECT_EQ(Enemy::SwitchQualityColorHex(enemy), hex) << quality;
        // An empty quality is compared with the item colour for "common"; the other qualities are
        // passed on as they are.
        EXPECT_EQ(Enemy::SwitchQualityColor(enemy),
                  ItemStorage::SwitchQualityColor(std::string_view(*quality ? quality : "common")))
            << quality;
    }
    EXPECT_EQ(Enemy::SwitchQualityColor(Enemy{}), ItemStorage::commonColor);
}

TEST_F(EnemyTest, TheStoredFormCarriesTheFieldsAndTheLootByName) {
    Enemy fought = Template();
    fought.names = fought.nameRus;
    // A value below zero shows that storing does not clamp health.
    fought.health = -3;
    std::string text = fought.ToJson();
    // ordered_json keeps the keys as written; plain json would sort them and hide a change of
    // order.
    auto tree = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : tree.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"names", "nameRus", "nameEng", "health", "maxHealth",
                                              "minDamage", "maxDamage", "quality", "loot"}));
    EXPECT_EQ(tree["loot"][0], Template().loot[0]->nameRus);

    Enemy restored;
    restored.FromJson(text);
    EXPECT_EQ(restored.nameRus, fought.nameRus);
    EXPECT_EQ(restored.health, -3);
    ASSERT_EQ(restored.loot.size(), Template().loot.size());
    EXPECT_EQ(restored.loot[0], Template().loot[0]);

    // Unknown names drop out; with none left the old list stays; bad text changes nothing.
    restored.FromJson(R"({"loot": ["Корона", ")" + Template().loot[0]->nameRus + R"("]})");
    EXPECT_EQ(restored.loot.size(), 1u);
    // Two bad values at once: a list with no known name and a health that is text, not a number.
    restored.FromJson(R"({"loot": ["Корона"], "health": "много"})");
    EXPECT_EQ(restored.loot.size(), 1u);
    EXPECT_EQ(restored.health, -3);
    restored.FromJson("not json");
    EXPECT_EQ(restored.nameRus, fought.nameRus);
}

}  // namespace
