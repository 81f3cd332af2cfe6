/*
 * Drives the journal through its own calls on a running scene and checks what the player would
 * then see: the two newest entries with their clock stamps, which panels are switched on, and the
 * enemy's health bar. The base fixture builds the journal before a test starts and hands out the
 * live one through journal(). Entries and panels are checked right after the call that changes
 * them, while the bar and its caption follow the enemy as ticks pass, so there Ticks stands
 * between a change and its check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/image.h"
#include "journal/lock_break.h"
#include "tests/engine/probe.h"
#include "tests/journal/journal_fixture.h"

namespace {

class JournalTest : public JournalFixture {};

TEST_F(JournalTest, StartsInExplorationWithTheBackgroundMusic) {
    EXPECT_EQ(Played(), std::vector<std::string>{"Фоновая"});
    EventJournal& j = journal();
    EXPECT_TRUE(j.journal->ActiveInHierarchy());
    EXPECT_TRUE(j.standartInterface->ActiveInHierarchy());
    EXPECT_FALSE(j.battleInterface->ActiveInHierarchy());
    EXPECT_FALSE(j.lockbreakInterface->ActiveInHierarchy());
    EXPECT_FALSE(j.currentEnemy);
    ASSERT_EQ(j.eventText.size(), 2u);
}

TEST_F(JournalTest, EntriesAreStampedNewestOnTopTwoVisible) {
    // The top line starts with a designed text, kept here because the first entry must push it
    // down and not overwrite it.
    const std::string designed = Newest();
    ASSERT_FALSE(designed.empty());
    // The time is day, hour, minute. The journal's stamp leaves the day out and pads the rest to
    // two digits, so {1, 7, 5} gives [07:05].
    Hero::data.time = {1, 7, 5};
    journal().WriteEvent("Первая запись.");
    // The first entry pushes the designed text down.
    EXPECT_EQ(Newest(), "<color=grey>[07:05]</color> Первая запись.");
    EXPECT_EQ(Before(), designed);

    Hero::data.time = {2, 23, 59};
    journal().WriteEvent("");
    EXPECT_EQ(Newest(), "<color=grey>[23:59]</color> ") << "an empty entry keeps its stamp";
    EXPECT_EQ(Before(), "<color=grey>[07:05]</color> Первая запись.");

    journal().WriteEvent("<color=lime>Третья</color>");
    EXPECT_EQ(Newest(), "<color=grey>[23:59]</color> <color=lime>Третья</color>");
    EXPECT_EQ(Before(), "<color=grey>[23:59]</color> ");
}

TEST_F(JournalTest, WritingReopensTheJournalPanel) {
    auto& probe = journal().journal->Add<Probe>("Probe");
    Ticks(1);
    // Drops the calls logged while the probe was being added, so that the list holds just what
    // WriteEvent causes.
    Calls().clear();
    journal().WriteEvent("x");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Probe:disable", "Probe:enable"}));
    EXPECT_TRUE(probe.ActiveInHierarchy());
}

TEST_F(JournalTest, OverloadIndicatorsReopensEachInOrder) {
    auto& first = engine.ActiveScene()->Add<Probe>("First");
    auto& second = engine.ActiveScene()->Add<Probe>("Second");
    journal().objs = {Ref<Node>(&first), Ref<Node>(&second)};
    Ticks(1);
    Calls().clear();
    journal().OverloadIndicators();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"First:disable", "First:enable", "Second:disable",
                                                 "Second:enable"}));
}

TEST_F(JournalTest, JournalOnReturnsFromAnyPanelToExploration) {
    EventJournal& j = journal();
    // The panels start in the opposite state to the one JournalOn must leave, so one that it
    // forgets fails the test.
    j.standartInterface->SetActive(false);
    j.journal->SetActive(false);
    j.battleInterface->SetActive(true);
    j.lockbreakInterface->SetActive(true);
    auto& special = engine.ActiveScene()->Add<Node>("Special");
    j.specialEvent = {Ref<Node>(&special)};
    j.JournalOn();
    EXPECT_TRUE(j.journal->ActiveSelf());
    EXPECT_TRUE(j.standartInterface->ActiveSelf());
    EXPECT_FALSE(j.battleInterface->ActiveSelf());
    EXPECT_FALSE(j.lockbreakInterface->ActiveSelf());
    EXPECT_TRUE(special.ActiveSelf()) << "a special event closes its own panel";
}

TEST_F(JournalTest, EnemyBarGlidesAndItsCaptionShowsHealth) {
    Enemy& template_ = MakeEnemy(35, 50, 1, 2);
    journal().StartBattle(template_);
    Slider& bar = *journal().enemySlider;
    Ticks(1);
    EXPECT_EQ(bar.maxValue, 50);
    EXPECT_EQ(journal().enemyName->text, "Крысолюд(35/50)");

    // The change goes to the enemy the journal holds, not to template_, since the bar follows the
    // former.
    Fought().health = 0;
    bar.SetValue(50);
    Ticks(1);
    // A tick closes 4% of the gap to the enemy's health: from 50 towards 0 the bar loses 2 and
    // stands at 48, then loses 1.92 and stands at 46.08.
    EXPECT_FLOAT_EQ(bar.Value(), 48);
    EXPECT_EQ(journal().enemyName->text, "Крысолюд(0/50)");
    Ticks(1);
    EXPECT_FLOAT_EQ(bar.Value(), 46.08f);

    // Without an enemy the bar and its caption keep what they showed last.
    Destroy(journal().currentEnemy);
    journal().currentEnemy = nullptr;
    Ticks(3);
    EXPECT_FLOAT_EQ(bar.Value(), 46.08f);
    EXPECT_EQ(journal().enemyName->text, "Крысолюд(0/50)");
}

TEST_F(JournalTest, BattleTintsTheBarWithTheEnemysQuality) {
    journal().StartBattle(MakeEnemy(10, 10, 1, 2, "legend"));
    EXPECT_EQ(journal().sliderImage->color, Enemy::SwitchQualityColor(Fought()));
    // The fixed colour is checked too, as the line above would still pass if SwitchQualityColor
    // itself gave a wrong one.
    EXPECT_EQ(journal().sliderImage->color, ItemStorage::legendColor);
}

}  // namespace
