#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ItemTemplates;
struct Recipes;
struct Settings;

namespace content {

// Reads recipes.json into recipes, every item it names resolved against items, adding every
// problem found. The recipes are complete only when no problem was added.
void LoadRecipes(const std::filesystem::path& dir, const ItemTemplates& items, Recipes& recipes,
                 std::vector<std::string>& problems);

// Reads settings.json, adding every problem found.
void LoadSettings(const std::filesystem::path& dir, Settings& settings,
                  std::vector<std::string>& problems);

}  // namespace content
