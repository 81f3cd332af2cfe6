#include "content/content.h"

#include "content/asset_check.h"
#include "content/item_content.h"
#include "content/recipe_content.h"
#include "content/special_event_content.h"
#include "content/world_content.h"
#include "engine/assets/assets.h"
#include "items/item_templates.h"
#include "journal/special_event_templates.h"
#include "trade/recipes.h"
#include "ui/settings.h"
#include "world/world_templates.h"

namespace content {

std::filesystem::path DefaultDir() {
    return std::filesystem::path(ASHEN_SOURCE_DIR) / "content";
}

bool Load(const std::filesystem::path& dir, std::vector<std::string>& problems) {
    size_t before = problems.size();
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        problems.push_back(dir.string() + ": (folder): is not a folder");
        return false;
    }
    ItemTemplates items;
    LoadItems(dir, items, problems);
    // Enemies name items, so they are read only over a whole catalogue.
    if (problems.size() != before) return false;
    WorldTemplates world;
    LoadEnemies(dir, items, world, problems);
    // Locations name enemies.
    if (problems.size() != before) return false;
    LoadLocations(dir, world, problems);
    // Recipes name items.
    Recipes recipes;
    LoadRecipes(dir, items, recipes, problems);
    Settings settings;
    LoadSettings(dir, settings, problems);
    if (problems.size() != before) return false;
    // Special events name items and enemies.
    SpecialEventTemplates events;
    LoadSpecialEvents(dir, items, world, events, problems);
    if (problems.size() != before) return false;
    items.KeepContentTexts();
    // Handles into the old templates read empty from here on.
    ItemTemplates::Current() = std::move(items);
    WorldTemplates::Current() = std::move(world);
    SpecialEventTemplates::Current() = std::move(events);
    Recipes::Current() = std::move(recipes);
    Settings::Current() = std::move(settings);
    return true;
}

int CheckCommand(const std::filesystem::path& dir, std::ostream& out,
                 const std::filesystem::path& gameContent) {
    std::vector<std::string> problems;
    // The assets whatever the data says, for the items that could be read: one run lists all.
    if (Load(dir, problems) || std::filesystem::is_directory(dir)) {
        ItemTemplates items;
        std::vector<std::string> told;  // already in problems
        LoadItems(dir, items, told);
        CheckAssets(dir, items, AssetRootsOf(dir, gameContent, Assets::Root()), problems);
    }
    if (problems.empty()) {
        out << "content OK\n";
        return 0;
    }
    for (const std::string& problem : problems)
        out << problem << '\n';
    return 1;
}

}  // namespace content
