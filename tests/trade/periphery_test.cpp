/*
 * Drives the strip of the main screen through its buttons and methods: the rating prompt, the
 * stars, the sound switch and the clock. The constructor launches the game and makes a hero, and
 * the tests then set the hero's time or press controls and let ticks pass before reading labels
 * and popups. The rating test replaces the program that opens addresses with a small script, so
 * the address handed over can be read back from a file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/open_url.h"
#include "tests/save/save_fixture.h"
#include "ui/periphery.h"
#include "ui/settings.h"

namespace {

// The strip on the real main screen, over launches of the game that keep only the store.
class PeripheryTest : public SaveFixture {
protected:
    PeripheryTest() {
        AddSounds({"Кнопка0"});
        Launch("Russian");
        MakeHero("Вера");
    }
    Periphery& strip() { return *scene().Find<Periphery>("Periphery"); }
    bool PromptShown() { return strip().ratePanel->ActiveSelf(); }
    // What a player does that may offer the prompt: open a tab.
    void MoveBetweenTabs() {
        ButtonAt("Tabs/MapTab").Click();
        ButtonAt("Tabs/InventoryTab").Click();
        Ticks(1);
    }
    int StarsShown() {
        int shown = 0;
        for (const Ref<Node>& star : strip().rateStars)
            shown += star->ActiveSelf() ? 1 : 0;
        return shown;
    }
    std::vector<std::string> Titles() { return PopupTitles(); }
};

TEST_F(PeripheryTest, ThePromptComesOnDayThreeOnceAndNeverAfterARestart) {
    // time.x is the day. Day 2 is the last one without the prompt, and showRate still holds its
    // unshown value afterwards.
    Hero::data.time.x = 2;
    MoveBetweenTabs();
    EXPECT_FALSE(PromptShown()) << "day 2";
    EXPECT_EQ(Hero::showRate, "Не показывалось");

    Hero::data.time.x = 3;
    MoveBetweenTabs();
    EXPECT_TRUE(PromptShown()) << "day 3";
    EXPECT_EQ(Store::Current().GetString("showRate"), "Показывалось");
    ButtonAt("Periphery/RatePanel/Choices/Close").Click();
    MoveBetweenTabs();
    EXPECT_FALSE(PromptShown()) << "once";

    Ticks(2);
    Relaunch();
    // The game starts again over the same store. Day 3 is still a day that would offer the prompt,
    // so the stored mark is what keeps it away.
    Launch("Russian");
    ASSERT_EQ(scene().name, "MainScene");
    EXPECT_EQ(Hero::data.time.x, 3);
    MoveBetweenTabs();
    // Asking for the panel directly is refused as well, not just the offer made on changing tabs.
    strip().ShowRatePanel();
    EXPECT_FALSE(PromptShown()) << "never again, after a restart too";
}

TEST_F(PeripheryTest, StarsCountAsChosenWhileShownAndOnlyFourOrFiveOpenThePage) {
    namespace fs = std::filesystem;
    fs::path record = dir.path() / "opened.txt";
    fs::path opener = dir.path() / "opener";
    // The script writes to a temporary name and then renames it, so the record appears with its
    // full content and the polling loop below cannot read half an address. printf '%s' adds no
    // newline, which lets the comparison be exact.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string() << ".tmp'\nmv '"
                          << record.string() << ".tmp' '" << record.string() << "'\n";
    // The script needs the execute permission before it can be started as a program.
    fs::permissions(opener, fs::perms::owner_all);
    SetUrlOpener(opener.string());
    Settings::Current().storePage = "https://example.com/ashen-page";

    strip().Rate(5);
    // Going from five stars to two has to hide three again, and a rating of 9 shows five.
    strip().Rate(2);
    EXPECT_EQ(StarsShown(), 2);
    strip().Rate(9);
    EXPECT_EQ(StarsShown(), 5);

    strip().Rate(3);
    strip().RateApp();
    Ticks(1);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Благодарность"});
    strip().Rate(0);
    strip().RateApp();
    Ticks(1);
    EXPECT_EQ(Titles().size(), 2u) << "no star only thanks";
    // The opener is a separate process, so its absence can be checked just after giving it time to
    // write.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(record)) << "three stars or fewer open nothing";

    strip().Rate(4);
    strip().RateApp();
    // Waits at most 500 times 10 ms, five seconds. If the record never comes, the string read
    // below is empty and the comparison fails.
    for (int i = 0; i < 500 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(opened, "https://example.com/ashen-page");

    // Where nothing can open it, the address is shown to copy.
    SetUrlOpener("/nonexistent/opener");
    // The rating is still four, so this tries the page again. The address popup lies beneath the
    // thanks, hence the last but one.
    strip().RateApp();
    Ticks(1);
    std::vector<Message*> shown = Popups();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2]->descText->text,
              "Откройте её в браузере: https://example.com/ashen-page");
    EXPECT_EQ(shown.back()->nameText->text, "Благодарность");
    // The opener is set for the whole process and outlives this test, so it must not keep naming a
    // missing program.
    SetUrlOpener("xdg-open");
}

TEST_F(PeripheryTest, TheSwitchMutesEverySoundAtOnceAndShowsTheOtherControl) {
    EXPECT_TRUE(strip().OffAudioObj->ActiveSelf());
    EXPECT_FALSE(strip().OnAudioObj->ActiveSelf());
    ButtonAt("Periphery/Strip/SoundOff").Click();
    EXPECT_EQ(audio->listenerVolume, 0);
    EXPECT_FALSE(strip().OffAudioObj->ActiveSelf());
    EXPECT_TRUE(strip().OnAudioObj->ActiveSelf());
    EXPECT_EQ(SoundManager::soundVolume, 1) << "the sound service's own volumes stay";
    ButtonAt("Periphery/Strip/SoundOn").Click();
    EXPECT_EQ(audio->listenerVolume, 1);
    EXPECT_TRUE(strip().OffAudioObj->ActiveSelf());
}

TEST_F(PeripheryTest, TheClockShowsTheGameTime) {
    Hero::data.time = {1, 7, 5};
    Ticks(1);
    EXPECT_EQ(LabelText("Periphery/Strip/Clock"), "07:05");
    // 175 minutes are 2 hours 55, which takes 07:05 to 10:00.
    Hero::data.GetTime(175);
    Ticks(1);
    EXPECT_EQ(LabelText("Periphery/Strip/Clock"), "10:00");
}

}  // namespace
