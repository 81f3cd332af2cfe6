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

struct Loading::Templates {
    ItemTemplates items;
    WorldTemplates world;
    Recipes recipes;
    Settings settings;
    SpecialEventTemplates events;
};

Loading::Loading(std::filesystem::path dir, std::vector<std::string>& problems)
    : dir_(std::move(dir)),
      problems_(problems),
      problemsBefore_(problems.size()),
      read_(std::make_unique<Templates>()) {}

Loading::~Loading() = default;

bool Loading::Step() {
    Templates& read = *read_;
    switch (next_++) {
        case 0: {
            std::error_code error;
            if (!std::filesystem::is_directory(dir_, error)) {
                problems_.push_back(dir_.string() + ": (folder): is not a folder");
                return false;
            }
            items_ = std::make_unique<ItemsLoading>(dir_, read.items, problems_);
            break;
        }
        case 1:
            // A step per item file; their problems are weighed once all are read.
            if (items_->Step()) {
                --next_;
                return true;
            }
            break;
        case 2:
            // Enemies name items, so they are read only over a whole catalogue.
            LoadEnemies(dir_, read.items, read.world, problems_);
            break;
        case 3:
            // Locations name enemies; recipes name items.
            LoadLocations(dir_, read.world, problems_);
            LoadRecipes(dir_, read.items, read.recipes, problems_);
            LoadSettings(dir_, read.settings, problems_);
            break;
        case 4:
            // Special events name items and enemies.
            LoadSpecialEvents(dir_, read.items, read.world, read.events, problems_);
            break;
        case 5:
            read.items.KeepContentTexts();
            // Handles into the old templates read empty from here on.
            ItemTemplates::Current() = std::move(read.items);
            WorldTemplates::Current() = std::move(read.world);
            SpecialEventTemplates::Current() = std::move(read.events);
            Recipes::Current() = std::move(read.recipes);
            Settings::Current() = std::move(read.settings);
            loaded_ = true;
            return false;
        default:
            return false;
    }
    return problems_.size() == problemsBefore_;
}

bool Load(const std::filesystem::path& dir, std::vector<std::string>& problems) {
    Loading loading(dir, problems);
    while (loading.Step()) {
    }
    return loading.Loaded();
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
