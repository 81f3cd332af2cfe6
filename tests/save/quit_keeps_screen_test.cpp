/*
 * Plays the game up to some panel, restarts it over the same store and checks that the panel comes
 * back as it was left. The fixture's constructor picks a language and makes a hero; Restart() then
 * lets a tick store the latest changes, drops what is in memory and launches again. A relaunch
 * replaces the scene, so journal() and lock() look their objects up at each call, and a reference
 * taken before Restart() must not be used after it. The last test writes damaged values straight
 * into the store to see how they are taken.
 */
#include <string>
#include <vector>

#include "engine/widgets/animated_value.h"
#include "engine/widgets/slider.h"
#include "journal/event_journal.h"
#include "journal/lock_break.h"
#include "journal/radio.h"
#include "save/save_fixture.h"
#include "trade/trader.h"
#include "trade/trader_slot.h"
#include "ui/message.h"

namespace {

// A quit at any moment comes back to what was on screen: nothing open is rerolled or lost.
class QuitKeepsTheScreenTest : public SaveFixture {
protected:
    QuitKeepsTheScreenTest() {
        Launch("Russian");
        MakeHero("Вера");
    }
    void Restart() {
        Ticks(1);
        Relaunch();
        Launch("Russian");
        // With a hero in the store the language button leads past hero creation, which the
        // constructor still had to go through.
        ASSERT_EQ(scene().name, "MainScene");
        Ticks(1);
    }
    EventJournal& journal() { return *scene().Find<EventJournal>("Journal"); }
    LockBreak& lock() { return *journal().lockbreakInterface; }
    bool Shown(const std::string& path) { return scene().Find(path)->ActiveInHierarchy(); }
    std::vector<std::string> Goods() {
        std::vector<std::string> names;
        // An empty slot adds an empty name, so positions and the count stay comparable between two
        // calls.
        for (const Ref<TraderSlot>& slot : Hero::data.trader->randomItemTraderSlot)
            names.push_back(slot->Item() ? slot->Item()->nameRus : "");
        return names;
    }
    void CloseAllPopups() {
        for (Message* popup : Popups())
            popup->CloseMessage();
        Ticks(1);
    }
    std::string PopupText() {
        std::string text;
        for (Message* popup : Popups())
            text += popup->descText->text + "\n";
        return text;
    }
    void PickAt(float value) {
        lock().slider[lock().currentSliderNum]->SetValue(value);
        lock().BreakTheLock();
    }
};

TEST_F(QuitKeepsTheScreenTest, ALockComesBackWithItsAttemptsAndPins) {
    journal().OpenLock();
    PickAt(10);
    PickAt(50);
    // The speed of a pin not yet fixed is copied before the lock is destroyed; finding it again
    // shows that the same lock returned and not a newly rolled one.
    const float speed = lock().sway[2]->speed;
    Restart();
    EXPECT_TRUE(Shown("Journal/Lockbreak"));
    EXPECT_FALSE(Shown("Journal/Explore"));
    EXPECT_EQ(lock().tryCount, 2);
    EXPECT_EQ(lock().currentSliderNum, 1);
    EXPECT_EQ(lock().sway[0]->speed, 0) << "the fixed pin stays fixed";
    EXPECT_EQ(lock().sway[2]->speed, speed);
    EXPECT_EQ(LabelText("Journal/Lockbreak/Box/Attempts"), "ОСТАЛОСЬ ПОПЫТОК: 2");

    // Broken: the journal is back, and after another restart too.
    PickAt(10);
    PickAt(10);
    EXPECT_TRUE(Shown("Journal/Explore"));
    Restart();
    EXPECT_TRUE(Shown("Journal/Explore"));
    EXPECT_FALSE(Shown("Journal/Lockbreak"));
}

TEST_F(QuitKeepsTheScreenTest, ASpecialEventWaitsForItsAnswer) {
    Node& event = *journal().specialEvent[1];
    journal().OpenSpecialEvent(event);
    // Copied because event belongs to the scene that Restart() replaces.
    const std::string name = event.name;
    Restart();
    ASSERT_TRUE(scene().Find("Journal/SpecialEvents/" + name)->ActiveSelf()) << name;
    EXPECT_FALSE(Shown("Journal/Explore"));
    ButtonAt("Journal/SpecialEvents/" + name + "/Choice0").Click();
    Ticks(1);
    CloseAllPopups();
    Restart();
    EXPECT_FALSE(scene().Find("Journal/SpecialEvents/" + name)->ActiveSelf());
}

TEST_F(QuitKeepsTheScreenTest, TheRadioPlaysOnWhereItWasTunedInWholeSteps) {
    ButtonAt("Journal/Explore/RadioButton").Click();
    Ticks(1);
    journal().radio->slider->SetValue(102.4f);
    Ticks(1);
    EXPECT_EQ(journal().radio->slider->Value(), 102) << "the dial moves in whole steps";
    Restart();
    EXPECT_EQ(journal().radio->slider->Value(), 102);
    EXPECT_EQ(journal().radio->waveName->text, "Radio Union");
}

TEST_F(QuitKeepsTheScreenTest, TheTradersGoodsStayForTheHour) {
    ButtonAt("Tabs/TownTab").Click();
    Ticks(1);
    const std::vector<std::string> goods = Goods();
    Hero::data.rubles = 100000;
    Hero::data.trader->randomItemTraderSlot[5]->BuyThisItem();
    CloseAllPopups();
    Ticks(2);
    std::vector<std::string> bought = Goods();
    // Each launch must also leave the goods stored for the next, so one restart would not show a
    // list that is lost on the second.
    for (int restart = 0; restart < 3; ++restart) {
        Restart();
        ButtonAt("Tabs/TownTab").Click();
        Ticks(1);
        EXPECT_EQ(Goods(), bought) << "restart " << restart;
    }
    EXPECT_EQ(bought.size(), goods.size());
}

TEST_F(QuitKeepsTheScreenTest, DamagedStoredPanelsAreToldAndKeptInRange) {
    journal().OpenLock();
    // The open lock is stored first. Restart() ticks once more, but unchanged keys are not written
    // again, so the damaged values below last until the relaunch.
    Ticks(1);
    Store::Current().SetString(LockBreak::kStoredKey,
                               R"({"tryCount":9,"currentSliderNum":1,"speed":[0,1,1,1]})");
    Store::Current().SetString(Trader::kStoredKey, R"({"goods":["Нет такого"]})");
    Store::Current().SetInt(Radio::kStoredKey, 5000);
    Restart();
    // Fields are corrected one by one: the 9 attempts become kAttempts, while the usable slider
    // number 1 is kept.
    EXPECT_EQ(lock().tryCount, LockBreak::kAttempts);
    EXPECT_EQ(lock().currentSliderNum, 1);
    ButtonAt("Tabs/TownTab").Click();
    Ticks(1);
    for (const std::string& name : Goods())
        EXPECT_FALSE(name.empty()) << "the shop is drawn anew";
    EXPECT_LE(journal().radio->slider->Value(), journal().radio->slider->maxValue);
    // Gathered after the town tab was opened, so that messages about all three panels are in it;
    // each must name its store key.
    const std::string told = PopupText();
    for (const char* key : {LockBreak::kStoredKey, Trader::kStoredKey, Radio::kStoredKey})
        EXPECT_NE(told.find(key), std::string::npos) << key << " in\n" << told;
}

}  // namespace
