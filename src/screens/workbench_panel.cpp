/*
 * Builds the workbench panel: the counts, the upgrade button and a page of recipes for each group
 * of the content. CraftTabs is created first and collects the labels, the button and the covers in
 * its fields. A page holds a cover and the group it covers; the pages are built before the call to
 * AddSubTabs, which needs their addresses. Crafting starts at a hold slider, whose listener passes
 * the bar to the Craft node in the same row.
 */
#include "screens/workbench_panel.h"

#include <string>

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "items/item_face.h"
#include "items/item_main.h"
#include "items/item_storage.h"
#include "items/item_templates.h"
#include "screens/sub_tabs.h"
#include "trade/craft.h"
#include "trade/craft_tabs.h"
#include "trade/recipes.h"
#include "ui/cover.h"
#include "ui/language_component.h"
#include "ui/slider_controller.h"

namespace {
constexpr float kCraftSpeed = 2;  // a full bar in a second

// What the recipe makes, from what, for how many parts.
std::string RecipeText(const Recipe& recipe) {
    const Hero::Data& hero = Hero::data;
    const ItemMain& result = *recipe.craftItem;
    // Ingredients are looked up by their Russian name. One that has no template is shown by that
    // same name, even in English.
    auto shownName = [&](const std::string& nameRus) {
        const ItemMain* item = ItemTemplates::Current().Find(nameRus);
        return item ? (hero.IsRussian() ? item->nameRus : item->nameEng) : nameRus;
    };
    // With 3 common and 0 rare parts the English text reads "Result = First + Second, common
    // parts: 3", with the result in its quality colour; a count of zero adds nothing. The result
    // item is dereferenced, so a recipe must have one.
    std::string text = "<color=" + ItemStorage::SwitchQualityColorHex(result) + ">" +
                       (hero.IsRussian() ? result.nameRus : result.nameEng) +
                       "</color> = " + shownName(recipe.FirstCraftItemName) + " + " +
                       shownName(recipe.SecondCraftItemName);
    if (recipe.commonDetailsCraft > 0)
        text += hero.Text(", обычных деталей: ", ", common parts: ") +
                std::to_string(recipe.commonDetailsCraft);
    if (recipe.rareDetailsCraft > 0)
        text += hero.Text(", редких: ", ", rare: ") + std::to_string(recipe.rareDetailsCraft);
    return text;
}

void AddRecipe(Node& group, const Recipe& recipe, int index) {
    auto& row = group.Add<Row>("Recipe" + std::to_string(index));
    auto& craft = row.Add<Craft>("Craft");
    // The recipe's fields are handed over one by one, so a field added to Recipe has to be passed
    // on here as well.
    craft.craftItem = recipe.craftItem;
    craft.FirstCraftItemName = recipe.FirstCraftItemName;
    craft.SecondCraftItemName = recipe.SecondCraftItemName;
    craft.commonDetailsCraft = recipe.commonDetailsCraft;
    craft.rareDetailsCraft = recipe.rareDetailsCraft;
    row.Add<Label>("Text", RecipeText(recipe)).SetDescription(QualitySign(recipe.craftItem.get()));
    Ref<Craft> target(craft);
    AddHoldSlider(row, "Slider", kCraftSpeed, [target](const Slider& bar) {
        if (target) target->CraftItemStart(bar);
    });
}

void AddCountLine(Node& parent, const char* name, const char* rus, const char* eng,
                  Ref<Label>& value) {
    auto& line = parent.Add<Row>(name);
    AddTranslatedLabel(line, "Caption", rus, eng);
    value = line.Add<Label>("Value", "");
}
}  // namespace

CraftTabs& AddWorkbenchPanel(Node& parent) {
    auto& tabs = parent.Add<CraftTabs>("Workbench");
    auto& counts = tabs.Add<Row>("Counts");
    counts.spacing = 3;
    AddCountLine(counts, "Common", "Обычные детали:", "Common parts:", tabs.commonDetailsText);
    AddCountLine(counts, "Rare", "Редкие детали:", "Rare parts:", tabs.rareDetailsText);
    AddCountLine(counts, "Level", "Уровень верстака:", "Workbench level:", tabs.levelText);

    auto& upgrade = tabs.Add<Row>("Upgrade");
    auto& button = upgrade.Add<Button>("UpgradeButton");
    AddTranslatedLabel(button, "Label", "Улучшить верстак", "Upgrade the workbench");
    Ref<CraftTabs> self(tabs);
    button.AddListener([self] {
        if (self) self->UpgradeWorkbench();
    });
    tabs.upgradeButton = button;
    AddTranslatedLabel(upgrade, "Caption", "за обычных деталей:", "for common parts:");
    tabs.priceText = upgrade.Add<Label>("Price", "");

    auto& bar = tabs.Add<Row>("GroupTabs");
    auto& groups = tabs.Add<Column>("Groups");
    const std::vector<std::vector<Recipe>>& recipes = Recipes::Current().groups;
    std::vector<SubTab> groupTabs;
    // g counts from 0 and levels from 1: group 0 gives "Page0", "Block0" and "Group0", but the tab
    // "Level1".
    for (size_t g = 0; g < recipes.size(); ++g) {
        std::string level = std::to_string(g + 1);
        auto& page = groups.Add<Column>("Page" + std::to_string(g));
        auto& block = page.Add<Cover>("Block" + std::to_string(g));
        AddTranslatedLabel(block, "Text", "Эти рецепты откроются на верстаке уровня " + level + ".",
                           "These recipes open on a level " + level + " workbench.");
        auto& group = page.Add<Column>("Group" + std::to_string(g));
        group.framed = true;
        // The number sits in a different place in each language: "Рецепты уровня 1" in Russian,
        // "Level 1 recipes" in English, hence the empty Russian ending.
        group.title =
            Hero::data.Text("Рецепты уровня ", "Level ") + level + Hero::data.Text("", " recipes");
        for (size_t r = 0; r < recipes[g].size(); ++r)
            AddRecipe(group, recipes[g][r], static_cast<int>(r));
        block.covered = group;
        // Pages start covered, that of level 1 included. The covers are appended in group order,
        // so a position in blocks corresponds to a recipe group.
        ShowCover(block, true);
        tabs.blocks.emplace_back(block);
        groupTabs.push_back({"Level" + level, "Уровень " + level, "Level " + level, &page});
    }
    AddSubTabs(bar, groupTabs);
    return tabs;
}
