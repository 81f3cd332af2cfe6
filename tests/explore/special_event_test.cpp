/*
 * Checks what happens when the player picks a choice in a special event panel. A choice first
 * looks for the item it needs and refuses without one; otherwise it writes its entry, starts any
 * fight, applies its costs and gains, and leaves the panel. Most cases run on a small panel built
 * by the fixture, whose option is filled in per case, and the last one walks through the game's
 * own panels. Results are read from Hero::data, the newest journal entries and the open popups.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/layout.h"
#include "journal/special_event_option.h"
#include "tests/explore/explore_fixture.h"
#include "world/enemy.h"
#include "world/world_templates.h"

namespace {

// A designed panel of one choice, opened as a turn opens it; the option is filled per case.
class SpecialEventTest : public ExploreFixture {
protected:
    SpecialEventTest() {
        // The option sits in a button, which sits in the panel. Open and PanelOpen reach the panel
        // as the option's grandparent, so this nesting must stay.
        auto& panel = journal().Add<Column>("TestEvent");
        auto& button = panel.Add<Button>("Choice0");
        option = &button.Add<SpecialEventOption>();
        option->eventJournal = journal();
        option->resultRus = "Я выбрал.";
        option->resultEng = "I chose.";
        // Replaces the game's own list, leaving this panel as the one event the journal knows.
        journal().specialEvent = {Ref<Node>(panel)};
        Ticks(1);
        Open();
    }

    void Open() {
        journal().journal->SetActive(false);
        journal().standartInterface->SetActive(false);
        option->Parent()->Parent()->SetActive(true);
    }
    bool PanelOpen() { return option->Parent()->Parent()->ActiveSelf(); }
    // Sets both names, because the popups show the item in the hero's language.
    void Need(const char* nameRus) {
        const ItemMain* item = ItemTemplates::Current().Find(nameRus);
        option->desiredItemRus = item->nameRus;
        option->desiredItemEng = item->nameEng;
    }
    void Carry(const char* nameRus, int count) {
        for (int i = 0; i < count; ++i)
            inventory().AddItem(*ItemTemplates::Current().Find(nameRus));
    }
    int CountOf(const std::string& nameRus) {
        int count = 0;
        for (const auto& cell : inventory().inventory) {
            ItemMain* item = cell->Item();
            if (item && item->nameRus == nameRus) ++count;
        }
        return count;
    }

    SpecialEventOption* option = nullptr;
};

TEST_F(SpecialEventTest, AChoiceThatNeedsNothingWritesItsEntryAndReturnsToTheJournal) {
    option->SpecialEvent();
    EXPECT_EQ(Newest(), "Я выбрал.");
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(Showing("Journal/Entries"));
    EXPECT_TRUE(Showing("Journal/Explore"));
    EXPECT_TRUE(PopupTitles().empty()) << "no removal popup";

    Hero::data.language = "ENG";
    Open();
    option->SpecialEvent();
    EXPECT_EQ(Newest(), "I chose.");
}

TEST_F(SpecialEventTest, AMissingItemIsRefusedAndTheChoiceStaysOpen) {
    Need("Батарейки");
    Hero::Data before = Hero::data;
    std::string entry = journal().eventText[0]->text;
    // A value that would show in the hero's money if it were applied despite the refusal.
    option->rubles = 100;
    option->SpecialEvent();
    EXPECT_EQ(PopupTitles(), std::vector<std::string>{"Ошибка"});
    EXPECT_EQ(PopupTexts().front(), "У меня в инвентаре нет: <color=lime>[Батарейки]</color>.");
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(journal().eventText[0]->text, entry);
    // Comparing the whole state as JSON catches a change in any field that gets written out, not
    // just in money.
    EXPECT_EQ(WriteJson(Hero::data), WriteJson(before));
    CloseAllPopups();

    Hero::data.language = "ENG";
    option->SpecialEvent();
    EXPECT_EQ(PopupTitles(), std::vector<std::string>{"Error"});
    EXPECT_EQ(PopupTexts().front(),
              "I dont have this in my inventory: <color=lime>[Batteries]</color>.");
}

TEST_F(SpecialEventTest, ANeededItemCarriedTwiceLosesOneWithASuccessPopup) {
    Need("Батарейки");
    Carry("Батарейки", 2);
    option->SpecialEvent();
    // The used item leaves its cell by the next tick, so the count waits for it.
    Ticks(1);
    EXPECT_EQ(CountOf("Батарейки"), 1);
    EXPECT_EQ(PopupTitles(), std::vector<std::string>{"Успешно"});
    EXPECT_EQ(PopupTexts().front(), "Из моего инвентаря удалено: <color=lime>[Батарейки]</color>.");
    EXPECT_FALSE(PanelOpen());
    CloseAllPopups();

    Hero::data.language = "ENG";
    // This second choice spends the remaining battery, which is why two were given.
    Open();
    option->SpecialEvent();
    EXPECT_EQ(PopupTexts().front(), "Removed from my inventory: <color=lime>[Batteries]</color>.");
}

TEST_F(SpecialEventTest, AnEnemyAttacksAfterTheEntryAndBeforeTheCosts) {
    option->enemy = WorldTemplates::Current().FindEnemy("Бешеная дворняга");
    option->health = 10;
    option->SpecialEvent();
    // The choice's own entry is the older of the two, so it was written before the attack was
    // announced.
    EXPECT_EQ(Before(), "Я выбрал.");
    EXPECT_EQ(Newest().rfind("На меня напал ", 0), 0u) << Newest();
    EXPECT_EQ(Hero::data.health, 90) << "the costs come after the fight has begun";
    EXPECT_FALSE(PanelOpen());
    EXPECT_TRUE(Showing("Journal/Battle"));
    EXPECT_FALSE(Showing("Journal/Explore"));
}

TEST_F(SpecialEventTest, EveryValueIsAppliedWithItsSign) {
    Hero::Data& hero = Hero::data;
    hero.health = 50;
    hero.energy = 50;
    hero.hungry = hero.thirst = 50;
    hero.rads = 30;
    hero.rubles = 10;
    // Without radiation armour the change in rads reaches the hero unaltered.
    hero.head->radArmor = hero.body->radArmor = 0;
    // Health, energy, hunger and thirst are costs and are subtracted: 50 - (-20) = 70 health.
    // Radiation, rubles and the three standings are added: 10 + (-25) = -15 rubles.
    option->health = -20;  // heals
    option->energy = 5;
    option->hungry = -10;  // feeds
    option->thirst = 10;
    option->radiation = -30;
    option->rubles = -25;  // below zero is allowed
    option->redCommitte = 150;
    option->consignment = -5;
    option->commune = 7;
    option->SpecialEvent();
    EXPECT_EQ(hero.health, 70);
    EXPECT_EQ(hero.energy, 45);
    EXPECT_EQ(hero.hungry, 60);
    EXPECT_EQ(hero.thirst, 40);
    EXPECT_EQ(hero.rads, 0);
    EXPECT_EQ(hero.rubles, -15);
    // A standing stops at 100, so 150 is cut.
    EXPECT_EQ(hero.redCommitte, 100);
    EXPECT_EQ(hero.consignment, -5);
    EXPECT_EQ(hero.commune, 7);
}

// HealthControl(0) still runs, and with it the bleeding check.
TEST_F(SpecialEventTest, AChoiceOfNothingStillRunsTheControls) {
    Hero::Data& hero = Hero::data;
    hero.GetEffect("кровотечение");
    int bled = 0;
    for (int i = 0; i < 200; ++i) {
        // Full health before each choice, so that any loss can be put down to bleeding.
        hero.health = 100;
        Open();
        option->SpecialEvent();
        if (hero.health < 100) ++bled;
        CloseAllPopups();
    }
    // About one choice in four should bleed, 50 of 200. The spread of 25 is some four standard
    // deviations, so chance alone rarely fails the test.
    EXPECT_NEAR(bled, 50, 25);
}

TEST_F(SpecialEventTest, ARewardGoesToAFreeCellOrIsLostWithoutAWord) {
    option->itemList = {Ref<ItemMain>(ItemTemplates::Current().Find("Тушенка"))};
    option->SpecialEvent();
    EXPECT_EQ(CountOf("Тушенка"), 1);

    // With no free cell the second can has nowhere to go, yet the choice still goes through.
    FillCells();
    Open();
    option->SpecialEvent();
    EXPECT_EQ(CountOf("Тушенка"), 1);
    EXPECT_TRUE(PopupTitles().empty()) << "no full-inventory popup";
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(Newest(), "Я выбрал.");
}

// The content's own panels as a turn opens them.
TEST_F(ExploreFixture, EveryDesignedEventCanBeLeftByAChoiceThatNeedsNothing) {
    // Guards against a short or empty list, with which the loop below would prove little or
    // nothing.
    ASSERT_GE(journal().specialEvent.size(), 20u);
    for (const Ref<Node>& panel : journal().specialEvent) {
        journal().journal->SetActive(false);
        journal().standartInterface->SetActive(false);
        panel->SetActive(true);
        Ticks(1);
        Button* free = nullptr;
        for (const auto& child : panel->Children()) {
            auto* button = dynamic_cast<Button*>(child.get());
            const auto* option = button ? button->Find<SpecialEventOption>("Option") : nullptr;
            // A way out is a choice that asks for no item and starts no fight. With several, the
            // last one is taken.
            if (option && option->desiredItemRus.empty() && !option->enemy) free = button;
        }
        ASSERT_NE(free, nullptr) << panel->name;
        // Clicking the button, not calling the option, also tests that the two are connected.
        free->Click();
        EXPECT_FALSE(panel->ActiveSelf()) << panel->name;
        EXPECT_TRUE(Showing("Journal/Explore")) << panel->name;
        CloseAllPopups();
        // The events' costs would otherwise add up over the panels and wear the hero down.
        Refresh();
    }
}

}  // namespace
