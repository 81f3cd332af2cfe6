#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/store/sqlite_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine_services/temp_dir.h"
#include "hero/hero.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/item_templates.h"
#include "items/weapon.h"
#include "screens/screens.h"
#include "tests/ui/game_fixture.h"

// The real screens on a store in a folder of its own, and launches of the game that keep
// only what a new process would: the store's file.
class SaveFixture : public GameFixture {
protected:
    SaveFixture() {
        std::vector<std::string> problems;
        EXPECT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
        AddSounds({"Загрузка", "Сообщение"});
        RegisterScreens(engine);
        OpenDiskStore();
    }
    ~SaveFixture() override { Store::SetCurrent(std::make_unique<MemoryStore>()); }

    // What is left of a run when the game quits and starts again: the store on disk, unless
    // the player threw it away.
    void Relaunch(bool keepStore = true) {
        engine.LoadSceneNow("Test");
        Store::SetCurrent(std::make_unique<MemoryStore>());  // the old one flushes and unlocks
        if (!keepStore) {
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                std::filesystem::remove(entry.path());
        }
        Hero::data = Hero::Data{};
        Hero::showRate = "Не показывалось";
        Inventory::weight = 0;
        OpenDiskStore();
    }
    void OpenDiskStore() {
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(dir.path());
        ASSERT_TRUE(store);
        Store::SetCurrent(std::move(store));
    }

    // The start screen, then a language button ("Russian" or "English").
    void Launch(const std::string& language) {
        engine.LoadSceneNow(kFirstScene);
        Ticks(1);
        ButtonAt("Languages/" + language).Click();
        Ticks(2);
    }
    // The new-hero screen's choices, confirmed.
    void MakeHero(const std::string& name, const std::vector<std::string>& pressed = {}) {
        ASSERT_EQ(scene().name, "HeroScene");
        scene().Find<InputField>("NameRow/Name")->SetText(name);
        for (const std::string& path : pressed)
            ButtonAt(path).Click();
        ButtonAt("Choices/Begin").Click();
        Ticks(2);
    }

    Scene& scene() { return *engine.ActiveScene(); }
    Button& ButtonAt(const std::string& path) {
        auto* button = scene().Find<Button>(path);
        EXPECT_NE(button, nullptr) << path;
        static Button none;
        return button ? *button : none;
    }
    std::string LabelText(const std::string& path) {
        auto* label = scene().Find<Label>(path);
        return label ? label->text : "<no label " + path + ">";
    }
    Inventory& inventory() { return *Hero::data.inventory; }
    InventorySlot& Cell(int index) { return *inventory().inventory[index]; }
    ItemMain* InCell(int index) { return Cell(index).Item(); }
    // A template of the content that is not the start equipment, of list `templates`.
    static const ItemMain& Other(const std::vector<std::unique_ptr<ItemMain>>& templates,
                                 const ItemMain* start) {
        for (const auto& item : templates) {
            if (item.get() != start) return *item;
        }
        return *templates.front();
    }
    const ItemTemplates& templates() { return ItemTemplates::Current(); }
    // A copy of item carried in cell index.
    template <class T>
    T& Carried(const ItemMain& item, int index) {
        Cell(index).Put(item);
        return static_cast<T&>(*InCell(index));
    }

    TempDir dir;
};
