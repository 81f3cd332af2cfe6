/*
 * Checks the four-pin lock panel by placing a pin's bar at a chosen value and pressing at once. A
 * value strictly between 32 and 70 fixes the pin and moves on to the next; any other costs one of
 * three attempts and goes back to pin 0. The fourth fixed pin puts an item in the inventory, the
 * third failure breaks the lock, and both close the panel and write a journal entry. Each case
 * starts from a lock the fixture's constructor has just opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/widgets/animated_value.h"
#include "tests/explore/explore_fixture.h"

namespace {

// The journal's own lock panel, opened as a turn opens it. A case sets a pin's bar and
// presses at once, before the next frame sways it on.
class LockBreakTest : public ExploreFixture {
protected:
    LockBreakTest() { Open(); }

    // A newly found box, as a turn finds it.
    void Open() { journal().OpenLock(); }
    // The index is read when the call starts and the press then moves it, so repeated calls walk
    // along the pins: three presses at 50 leave pin 3 current.
    void PressAt(float value) {
        lock().slider[lock().currentSliderNum]->SetValue(value);
        lock().BreakTheLock();
    }
    int ShownMark() {
        int shown = -1;
        for (int pin = 0; pin < LockBreak::kPins; ++pin) {
            if (lock().mark[pin]->ActiveSelf()) {
                EXPECT_EQ(shown, -1) << "one marker at a time";
                shown = pin;
            }
        }
        return shown;
    }
    float Speed(int pin) { return lock().sway[pin]->speed; }
};

TEST_F(LockBreakTest, EachFoundBoxIsANewLockWithItsSpeeds) {
    std::vector<std::string> played = Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "Дверь"), played.end());
    for (int round = 0; round < 50; ++round) {
        EXPECT_EQ(lock().tryCount, 3);
        EXPECT_EQ(lock().currentSliderNum, 0);
        EXPECT_EQ(ShownMark(), 0);
        EXPECT_EQ(lock().tryCountText->text, "ОСТАЛОСЬ ПОПЫТОК: 3");
        EXPECT_GE(Speed(0), 0.7f);
        EXPECT_LE(Speed(0), 1.5f);
        for (int pin : {1, 2}) {
            EXPECT_GE(Speed(pin), 1.2f);
            EXPECT_LE(Speed(pin), 2.0f);
        }
        EXPECT_GE(Speed(3), 1.2f);
        EXPECT_LE(Speed(3), 2.2f);
        // This fixes pin 0, leaving pin 1 current and pin 0 at speed 0, so the next round passes
        // only if opening resets both.
        PressAt(50);
        Open();
    }
    Hero::data.language = "ENG";
    Open();
    EXPECT_EQ(lock().tryCountText->text, "ATTEMPTS: 3");
}

// The attempts belong to the box: another tab and back leaves the lock where it stood.
TEST_F(LockBreakTest, ATabSwitchKeepsTheLockAsItStands) {
    // The three presses fix pin 0, miss on pin 1 and fix pin 0 again, which leaves two attempts
    // and pin 1 current, a state that a new lock does not have.
    PressAt(50);
    PressAt(10);
    PressAt(50);
    const float speed = Speed(2);
    // Takes the sounds so far, the door's included, so that the last check sees just those of the
    // tab switch.
    Played();
    journal().lockbreakInterface->SetActive(false);
    Ticks(2);
    journal().lockbreakInterface->SetActive(true);
    EXPECT_EQ(lock().tryCount, 2);
    EXPECT_EQ(lock().currentSliderNum, 1);
    EXPECT_EQ(ShownMark(), 1);
    EXPECT_EQ(Speed(2), speed);
    EXPECT_EQ(lock().tryCountText->text, "ОСТАЛОСЬ ПОПЫТОК: 2");
    EXPECT_TRUE(Played().empty()) << "no door sound: it is the same box";
}

TEST_F(LockBreakTest, TheWindowLeavesOutItsBounds) {
    struct Case {
        float value;
        bool fixes;
    };
    // Both edges miss, so 32 and 70 fail where 32.01 and 69.99 fix. Reopening before every press
    // keeps the cases independent: a hit gives pin 1 with 3 attempts, a miss pin 0 with 2.
    for (Case press : {Case{32, false}, Case{70, false}, Case{32.01f, true}, Case{69.99f, true},
                       Case{0, false}, Case{100, false}, Case{50, true}}) {
        Open();
        PressAt(press.value);
        EXPECT_EQ(lock().currentSliderNum, press.fixes ? 1 : 0) << press.value;
        EXPECT_EQ(lock().tryCount, press.fixes ? 3 : 2) << press.value;
        if (press.fixes) {
            EXPECT_EQ(Speed(0), 0) << "a fixed pin stops where it stands";
        }
    }
}

TEST_F(LockBreakTest, FailingTheLastPinStartsOverWithEveryBarMoving) {
    for (int pin = 0; pin < 3; ++pin)
        PressAt(50);
    EXPECT_EQ(lock().currentSliderNum, 3);
    EXPECT_EQ(ShownMark(), 3);
    Ticks(1);
    float stopped = lock().slider[0]->Value();
    Ticks(10);
    EXPECT_EQ(lock().slider[0]->Value(), stopped) << "a fixed pin stays put";

    PressAt(80);
    EXPECT_EQ(lock().tryCount, 2);
    EXPECT_EQ(lock().currentSliderNum, 0);
    EXPECT_EQ(ShownMark(), 0);
    EXPECT_EQ(lock().tryCountText->text, "ОСТАЛОСЬ ПОПЫТОК: 2");
    for (int pin = 0; pin < LockBreak::kPins; ++pin) {
        EXPECT_GE(Speed(pin), 0.7f) << pin;
        // After a failure pin 3 is held to 2.0, while a newly opened lock lets it reach 2.2.
        EXPECT_LE(Speed(pin), pin == 0 ? 1.5f : 2.0f) << pin;
    }
    Ticks(10);
    EXPECT_NE(lock().slider[0]->Value(), stopped) << "the stopped pins move again";
    EXPECT_TRUE(Showing("Journal/Lockbreak"));
}

TEST_F(LockBreakTest, ThreeFailuresBreakTheLock) {
    Hero::data.language = "ENG";
    PressAt(10);
    EXPECT_EQ(lock().tryCountText->text, "ATTEMPTS 2") << "no colon after a failure";
    PressAt(10);
    EXPECT_TRUE(Showing("Journal/Lockbreak"));
    PressAt(10);
    EXPECT_EQ(Newest(), "Lock is broken down.");
    EXPECT_EQ(lock().tryCountText->text, "ATTEMPTS 0");
    EXPECT_FALSE(Showing("Journal/Lockbreak"));
    EXPECT_TRUE(Showing("Journal/Entries"));
    EXPECT_TRUE(Showing("Journal/Explore"));

    Hero::data.language = "RUS";
    Open();
    for (int i = 0; i < 3; ++i)
        PressAt(90);
    EXPECT_EQ(Newest(), "Замок сломался.");
    EXPECT_EQ(lock().tryCountText->text, "ОСТАЛОСЬ ПОПЫТОК: 0");
}

TEST_F(LockBreakTest, FourFixedPinsOpenTheBoxWithOneConsumable) {
    Played();
    for (int pin = 0; pin < LockBreak::kPins; ++pin)
        PressAt(50);
    EXPECT_EQ(Carried("cons"), 1);
    EXPECT_EQ(
        Carried("stuff") + Carried("wepn") + Carried("head") + Carried("body") + Carried("bag"), 0);
    const ItemMain& found = *inventory().inventory[0]->Item();
    // The expected text is built from the item itself, because the test fixes no particular
    // consumable.
    EXPECT_EQ(Newest(), "У меня получилось взломать замок. Внутри ящика было это: <color=" +
                            ItemStorage::SwitchQualityColorHex(found) + ">[" + found.names +
                            "]</color>.");
    std::vector<std::string> played = Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "Взломал"), played.end());
    EXPECT_FALSE(Showing("Journal/Lockbreak"));
    EXPECT_TRUE(Showing("Journal/Explore"));
    // The index stays on the last pin instead of moving to 4, past the end of the bars.
    EXPECT_EQ(lock().currentSliderNum, 3);

    Hero::data.language = "ENG";
    Open();
    for (int pin = 0; pin < LockBreak::kPins; ++pin)
        PressAt(50);
    // Searching backwards from position 0 can match just at the start, so this tests the prefix
    // and leaves the item out.
    EXPECT_EQ(Newest().rfind("I managed to crack the lock.Inside was this: <color=", 0), 0u);
}

TEST_F(LockBreakTest, ThePinsSwayAcrossTheWindowOnTheirOwn) {
    bool below = false, inside = false, above = false;
    for (int tick = 0; tick < 300; ++tick) {
        Ticks(1);
        float v = lock().slider[0]->Value();
        // The edges count as outside, as they do for a press.
        below = below || v <= 32;
        inside = inside || (v > 32 && v < 70);
        above = above || v >= 70;
    }
    EXPECT_TRUE(below && inside && above);
}

}  // namespace
