/*
 * Spends common parts to raise the workbench level and keeps the screen in step with it. Level and
 * parts live in the shared hero record, so the covers are refreshed after an upgrade and whenever
 * the screen is enabled. The numbers are compared on each fixed tick with those last shown.
 */
#include "trade/craft_tabs.h"

#include <algorithm>
#include <string>

#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "items/item_text.h"
#include "sound/sound_manager.h"
#include "ui/cover.h"

namespace {
void Show(const Ref<Label>& label, int value) {
    if (label) label->SetText(std::to_string(value));
}
}  // namespace

void CraftTabs::UpgradeWorkbench() {
    Hero::Data& hero = Hero::data;
    if (hero.craftLevel >= kTopLevel) return;
    // Going from level 1 to 2 costs 250 parts and from 2 to 3 costs 500.
    int price = hero.craftLevel * kPartsPerLevel;
    if (hero.commonDetails < price) {
        Tell(hero.messager, hero.Text("Ошибка", "Error"),
             hero.Text("Мне нехватает ОБЫЧНЫХ деталей для улучшения верстака.",
                       "I don’t have enough COMMON parts to upgrade the workbench."));
        return;
    }
    hero.commonDetails -= price;
    hero.craftLevel += 1;
    RefreshBlocks();
    SoundManager::PlaySound("Крафт");
    Tell(hero.messager, hero.Text("Верстак улучшен", "Workbench upgraded"),
         hero.Text("Я улучшил свой верстак.", "I upgraded my workbench."));
}

void CraftTabs::RefreshBlocks() {
    int level = Hero::data.craftLevel;
    // A level beyond the number of covers is capped, so the loop stays inside blocks. Covers are
    // only taken off here.
    int open = std::min(level, static_cast<int>(blocks.size()));
    for (int i = 0; i < open; ++i)
        ShowCover(blocks[static_cast<size_t>(i)], false);
    if (level >= kTopLevel && upgradeButton) upgradeButton->SetActive(false);
}

void CraftTabs::OnEnable() {
    RefreshBlocks();
}

void CraftTabs::OnFixedTick() {
    const Hero::Data& hero = Hero::data;
    Shown now{hero.commonDetails, hero.rareDetails, hero.craftLevel};
    if (now == shown_) return;
    // shown_ starts at -1 throughout, so real values differ on the first tick and the labels get
    // filled.
    shown_ = now;
    Show(commonDetailsText, now.common);
    Show(rareDetailsText, now.rare);
    Show(levelText, now.level);
    Show(priceText, now.level * kPartsPerLevel);
}
