/*
 * Tests the workbench recipes and the settings file, which the same content::Load reads along with
 * the items. The first test checks that the real recipes form three levels of rising rarity and
 * that their names lead to existing items. The second damages copies of the two files and expects
 * each problem under its file and member.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/content.h"
#include "items/item_main.h"
#include "items/item_templates.h"
#include "tests/content/content_folder.h"
#include "trade/recipes.h"
#include "ui/settings.h"

namespace {
using nlohmann::ordered_json;

TEST(RecipeContentTest, ThreeGroupsOfAtLeastFiveRecipesEveryNameAnItemRarerHigherUp) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(content::DefaultDir(), problems)) << problems.front();
    const Recipes& recipes = Recipes::Current();
    ASSERT_EQ(recipes.groups.size(), 3u);
    const ItemTemplates& items = ItemTemplates::Current();
    // Indexed by group: the first makes common items, the second rare ones, the third legend or
    // myth. The assertion of exactly three groups above keeps rarer[g] within bounds.
    const std::set<std::string> rarer[] = {{"common"}, {"rare"}, {"legend", "myth"}};
    for (size_t g = 0; g < recipes.groups.size(); ++g) {
        EXPECT_GE(recipes.groups[g].size(), 5u) << g;
        for (const Recipe& recipe : recipes.groups[g]) {
            // The result is held as an item and is read through on the next line, so a null must
            // stop the test. The ingredients are held as names and are looked up instead.
            ASSERT_TRUE(recipe.craftItem);
            EXPECT_TRUE(rarer[g].count(recipe.craftItem->quality)) << recipe.craftItem->nameRus;
            EXPECT_NE(items.Find(recipe.FirstCraftItemName), nullptr);
            EXPECT_NE(items.Find(recipe.SecondCraftItemName), nullptr);
        }
    }
    EXPECT_EQ(Settings::Current().storePage.rfind("https://", 0), 0u);
}

// Returns a reference for editing in place. Both indexes must exist in the file, since operator[]
// would otherwise grow the arrays with nulls.
ordered_json& RecipeAt(ordered_json& recipes, int group, int index) {
    return recipes["groups"][group][index];
}

TEST(RecipeContentTest, EachBrokenRecipeOrSettingIsNamedByFileAndMember) {
    const BrokenCase cases[] = {
        {"missing file",
         [](const ContentFolder& f) { std::filesystem::remove(f.path() / "recipes.json"); },
         "recipes.json", "(file): cannot be read"},
        {"no groups", [](const ContentFolder& f) { f.Write("recipes.json", "{\"recipes\": []}"); },
         "recipes.json", "recipes: unknown member"},
        {"two groups",
         [](const ContentFolder& f) {
             // Removes the last of the three groups, leaving 2.
             f.Edit("recipes.json", [](ordered_json& j) { j["groups"].erase(2); });
         },
         "recipes.json", "groups: has 2 groups; the workbench has exactly 3 levels"},
        {"a short group",
         [](const ContentFolder& f) {
             // Drops recipes from the end until 4 are left, one below the minimum, whatever number
             // the real group holds.
             f.Edit("recipes.json", [](ordered_json& j) {
                 while (j["groups"][1].size() > 4)
                     j["groups"][1].erase(j["groups"][1].size() - 1);
             });
         },
         "recipes.json", "groups[1]: has 4 recipes; a group needs at least 5"},
        {"unknown result",
         [](const ContentFolder& f) {
             f.Edit("recipes.json",
                    [](ordered_json& j) { RecipeAt(j, 2, 1)["craftItem"] = "Лазерный меч"; });
         },
         "recipes.json", "groups[2][1].craftItem: no item named \"Лазерный меч\""},
        {"unknown ingredient",
         [](const ContentFolder& f) {
             f.Edit("recipes.json",
                    [](ordered_json& j) { RecipeAt(j, 0, 3)["SecondCraftItemName"] = "Zip Gun"; });
         },
         "recipes.json", "groups[0][3].SecondCraftItemName: no item named \"Zip Gun\""},
        {"one item twice",
         [](const ContentFolder& f) {
             // Both names belong to an existing item, so the lookups succeed and only the
             // repetition is wrong. The second ingredient gets the blame.
             f.Edit("recipes.json", [](ordered_json& j) {
                 RecipeAt(j, 0, 0)["SecondCraftItemName"] = RecipeAt(j, 0, 0)["FirstCraftItemName"];
             });
         },
         "recipes.json", "groups[0][0].SecondCraftItemName: is the first ingredient again"},
        {"negative parts",
         [](const ContentFolder& f) {
             // One below the lower limit; 0 itself is allowed.
             f.Edit("recipes.json",
                    [](ordered_json& j) { RecipeAt(j, 1, 0)["rareDetailsCraft"] = -1; });
         },
         "recipes.json", "groups[1][0].rareDetailsCraft: -1 is outside 0..100000"},
        {"a typo",
         [](const ContentFolder& f) {
             // Adds a misspelt member beside the real ones. It must be refused, not skipped, or a
             // typo in a cost would go unnoticed.
             f.Edit("recipes.json",
                    [](ordered_json& j) { RecipeAt(j, 1, 2)["comonDetailsCraft"] = 5; });
         },
         "recipes.json", "groups[1][2].comonDetailsCraft: unknown member"},
        {"no store page", [](const ContentFolder& f) { f.Write("settings.json", "{}"); },
         "settings.json", "storePage: missing"},
        {"a page that is not on the web",
         [](const ContentFolder& f) {
             // A local path is a valid string, so this tests the check on the form of the address.
             f.Write("settings.json", "{\"storePage\": \"/etc/passwd\"}");
         },
         "settings.json", "storePage: \"/etc/passwd\" is not a web address"},
    };
    ExpectEachProblem(cases);
}

}  // namespace
