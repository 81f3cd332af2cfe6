#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "hero/hero.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/consumables.h"
#include "items/head.h"
#include "items/item_storage.h"
#include "items/stuff.h"
#include "items/weapon.h"
#include "screens/inventory_panel.h"
#include "tests/ui/game_fixture.h"

// The main screen's item parts on a screen of their own: the popup service with its item
// popups, the hero wearing copies of the content's start equipment, the inventory panel and
// the catalogue.
class ItemFixture : public GameFixture {
protected:
    ItemFixture() {
        std::vector<std::string> problems;
        EXPECT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
        engine.RegisterScene("Items", [this](Scene& scene) {
            messager = &AddScreenServices(scene);
            loseTab = &scene.Add<LoseTab>("LoseTab");
            loseTab->SetActive(false);
            auto& hero = scene.Add<Hero>("Hero");
            hero.messager = *messager;
            hero.loseTab = *loseTab;
            AddInventoryPanel(scene, hero);
        });
        engine.LoadSceneNow("Items");
        Ticks(1);
    }

    Inventory& inventory() { return *Hero::data.inventory; }
    InventorySlot& Cell(int index) { return *inventory().inventory[index]; }
    ItemMain* InCell(int index) { return Cell(index).Item(); }
    ItemStorage& storage() { return *FindWithTag<ItemStorage>("ItemStorage"); }

    // A template-like item that hangs in no scene, as the content's templates do.
    template <class T>
    T& Make(const std::string& nameRus, const std::string& quality = "common") {
        auto item = std::make_unique<T>();
        item->nameRus = nameRus;
        item->nameEng = nameRus + " (eng)";
        item->quality = quality;
        item->types = item->KindName();
        T& made = *item;
        made.ComposeDescription();
        made_.push_back(std::move(item));
        return made;
    }

    // A copy of item in cell index, as the hero would carry it.
    template <class T>
    T& Carry(const T& item, int index) {
        Cell(index).Put(item);
        return static_cast<T&>(*InCell(index));
    }

    void FillCells(int count) {
        auto& filler = Make<Stuff>("Хлам");
        for (int i = 0; i < count; ++i)
            Carry(filler, i);
    }

    // A worn backpack with this many usable cells.
    void Wear(int slots) {
        Hero::data.backpack->slotsCount = slots;
        WornChanged();
        inventory().SlotsUpload();
    }

    std::vector<std::string> PopupTexts() {
        std::vector<std::string> texts;
        for (Message* popup : Popups())
            texts.push_back(popup->descText->text);
        return texts;
    }

    // Presses a button of the topmost popup.
    void PressOnTop(const std::string& buttonName) {
        auto popups = Popups();
        ASSERT_FALSE(popups.empty());
        auto* button = popups.back()->Find<Button>(buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        button->Click();
    }

    void CloseAllPopups() {
        for (Message* popup : Popups())
            popup->CloseMessage();
        Ticks(1);
    }

private:
    std::vector<std::unique_ptr<ItemMain>> made_;
};
