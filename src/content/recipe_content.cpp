/*
 * Turns recipes.json into groups of recipes and settings.json into the store page setting.
 * LoadRecipes walks the groups and hands each entry to MakeRecipe, which checks its members, looks
 * its items up in the catalogue and returns nothing if it found a fault. A faulty entry is left
 * out and the walk goes on, so a single run can report faults from many recipes. The item
 * catalogue must be filled before the recipes are loaded.
 */
#include "content/recipe_content.h"

#include <optional>

#include "content/json_file.h"
#include "content/member_check.h"
#include "items/item_main.h"
#include "items/item_templates.h"
#include "trade/recipes.h"
#include "ui/settings.h"

namespace content {
namespace {
using json = nlohmann::ordered_json;

constexpr size_t kLeastRecipesInGroup = 5;

std::string Parts(const json& value) {
    return IntIn(value, 0, 100000);
}

// CheckMembers refuses a member that is not in this table, so a new one needs a row here as well
// as a line in MakeRecipe. The two counts may be left out and are then 0.
const std::vector<Member> kRecipeMembers = {
    {"craftItem", Type::String, true, NotEmpty},
    {"FirstCraftItemName", Type::String, true, NotEmpty},
    {"SecondCraftItemName", Type::String, true, NotEmpty},
    {"commonDetailsCraft", Type::Int, false, Parts},
    {"rareDetailsCraft", Type::Int, false, Parts},
};

// A store page is opened in the player's browser: a web address and nothing else.
std::string WebAddress(const json& value) {
    const std::string& text = value.get_ref<const std::string&>();
    bool web = text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
    if (web && text.find_first_of(" \t\r\n") == std::string::npos) return {};
    return "\"" + text + "\" is not a web address (http:// or https://, no spaces)";
}

const std::vector<Member> kSettingsMembers = {
    {"storePage", Type::String, true, WebAddress},
};

std::optional<Recipe> MakeRecipe(const std::filesystem::path& file, const std::string& at,
                                 const json& entry, const ItemTemplates& items,
                                 std::vector<std::string>& problems) {
    // Must come first: the lines below read members with [] on a const object, which is undefined
    // for an absent one, and get_ref throws on a value that is not a string.
    if (!CheckMembers(file, at, entry, {&kRecipeMembers}, problems)) return std::nullopt;
    size_t before = problems.size();
    Recipe recipe;
    auto named = [&](const char* member) -> ItemMain* {
        const std::string& nameRus = entry[member].get_ref<const std::string&>();
        ItemMain* item = items.Find(nameRus);
        if (!item)
            problems.push_back(
                Problem(file, at + "." + member, "no item named \"" + nameRus + "\""));
        return item;
    };
    // The crafted item is kept as the item found, the ingredients as names. The two calls that
    // drop their result are there for the problem they add when a name is unknown.
    recipe.craftItem = named("craftItem");
    named("FirstCraftItemName");
    named("SecondCraftItemName");
    recipe.FirstCraftItemName = entry["FirstCraftItemName"];
    recipe.SecondCraftItemName = entry["SecondCraftItemName"];
    // One carried item cannot be both ingredients.
    if (recipe.FirstCraftItemName == recipe.SecondCraftItemName) {
        problems.push_back(Problem(file, at + ".SecondCraftItemName",
                                   "is the first ingredient again; a recipe takes two items"));
    }
    recipe.commonDetailsCraft = entry.value("commonDetailsCraft", 0);
    recipe.rareDetailsCraft = entry.value("rareDetailsCraft", 0);
    if (problems.size() != before) return std::nullopt;
    return recipe;
}
}  // namespace

void LoadRecipes(const std::filesystem::path& dir, const ItemTemplates& items, Recipes& recipes,
                 std::vector<std::string>& problems) {
    std::filesystem::path file = dir / "recipes.json";
    std::optional<json> text = ReadJsonFile(file, problems);
    if (!text) return;
    if (!text->is_object()) {
        problems.push_back(Problem(file, "(file)", "must be an object with \"groups\""));
        return;
    }
    for (const auto& [key, value] : text->items()) {
        if (key != "groups") problems.push_back(Problem(file, key, "unknown member"));
    }
    const json* groups = NonEmptyList(file, *text, "", "groups", problems);
    if (!groups) return;
    // One group for each workbench level.
    if (groups->size() != Recipes::kGroupCount) {
        problems.push_back(Problem(file, "groups",
                                   "has " + std::to_string(groups->size()) +
                                       " groups; the workbench has exactly " +
                                       std::to_string(Recipes::kGroupCount) + " levels"));
    }
    for (size_t g = 0; g < groups->size(); ++g) {
        std::string at = "groups[" + std::to_string(g) + "]";
        const json& group = (*groups)[g];
        if (!group.is_array()) {
            problems.push_back(Problem(file, at, "must be an array of recipes"));
            // No group is added for this entry, so later groups take a lower place than their
            // index in the file. The problem just added marks the result as incomplete.
            continue;
        }
        if (group.size() < kLeastRecipesInGroup) {
            problems.push_back(Problem(file, at,
                                       "has " + std::to_string(group.size()) +
                                           " recipes; a group needs at least " +
                                           std::to_string(kLeastRecipesInGroup)));
        }
        // The reference stays good because groups does not grow again until the next turn of the
        // outer loop.
        std::vector<Recipe>& into = recipes.groups.emplace_back();
        for (size_t r = 0; r < group.size(); ++r) {
            std::optional<Recipe> recipe =
                MakeRecipe(file, at + "[" + std::to_string(r) + "]", group[r], items, problems);
            if (recipe) into.push_back(std::move(*recipe));
        }
    }
}

void LoadSettings(const std::filesystem::path& dir, Settings& settings,
                  std::vector<std::string>& problems) {
    std::filesystem::path file = dir / "settings.json";
    std::optional<json> text = ReadJsonFile(file, problems);
    if (!text) return;
    if (!text->is_object()) {
        problems.push_back(Problem(file, "(file)", "must be an object with \"storePage\""));
        return;
    }
    // With an empty path the problems name the member alone. A fault leaves settings as they were.
    if (!CheckMembers(file, "", *text, {&kSettingsMembers}, problems)) return;
    settings.storePage = (*text)["storePage"];
}

}  // namespace content
