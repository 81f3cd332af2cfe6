/*
 * Checks the log of past messages from both ends: what journal entries and popups leave in
 * MessageLog, and what the log screen then shows of it. A test writes entries, opens the screen
 * through its button in the tabs, and reads the text and the page caption from the live screen.
 * The clock is set before an entry is written, because the entry keeps the time of its writing.
 * The log may already hold entries from the start of the scene, so the tests compare the beginning
 * of the text or count from the log's real size.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/message_log_screen.h"
#include "tests/journal/journal_fixture.h"
#include "ui/message_log.h"

namespace {

class MessageLogTest : public JournalFixture {
protected:
    MessageLogScreen& Screen() {
        // The screen is found while it is still closed too, which lets a test check that it starts
        // hidden.
        return *engine.ActiveScene()->Find<MessageLogScreen>("MessageLog");
    }
    void Click(const std::string& path) {
        auto* button = engine.ActiveScene()->Find<Button>(path);
        // A failed ASSERT leaves just this helper, not the test that called it; here it keeps a
        // missing button from being dereferenced.
        ASSERT_NE(button, nullptr) << path;
        button->Click();
        Ticks(1);
    }
};

TEST_F(MessageLogTest, ShowsEveryEntryAndPopupNewestFirstAndOnlyRecords) {
    Hero::data.time = {1, 10, 15};
    journal().WriteEvent("Нашёл <color=lime>флягу</color>.");
    Hero::data.time = {1, 11, 0};
    messager->SendStandartMessage("Жажда", "Я сильно хочу пить.");
    Hero::data.weapon->FillMainMessage();  // an item's popup counts too
    Ticks(1);
    // Taken after the entries are written but before the screen opens, so that a difference at the
    // end can come just from using the log.
    const auto stored = Store::Current().All();

    EXPECT_FALSE(Screen().ActiveSelf());
    Click("Tabs/OpenLog");
    ASSERT_TRUE(Screen().ActiveInHierarchy());
    EXPECT_GT(Screen().sortingOrder, 50) << "above every popup";
    const std::string& shown = Screen().text->text;
    const std::string weapon = "<color=grey>[День 1, 11:00]</color> <color=yellow>" +
                               Hero::data.weapon->names +
                               "</color>: " + Hero::data.weapon->description;
    const std::string popup =
        "<color=grey>[День 1, 11:00]</color> <color=yellow>Жажда</color>: Я сильно хочу пить.";
    const std::string entry =
        "<color=grey>[День 1, 10:15]</color> Нашёл <color=lime>флягу</color>.";
    // The 4 counts the two blank-line separators of two characters each. The rest of the text is
    // left out, as older entries may follow these three.
    EXPECT_EQ(shown.substr(0, weapon.size() + popup.size() + entry.size() + 4),
              weapon + "\n\n" + popup + "\n\n" + entry);

    // While open it follows what is written.
    journal().WriteEvent("Ещё одна.");
    Ticks(1);
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // means that the text begins with the new entry.
    EXPECT_EQ(Screen().text->text.rfind("<color=grey>[День 1, 11:00]</color> Ещё одна.\n\n", 0),
              0u);

    Click("MessageLog/Close");
    EXPECT_FALSE(Screen().ActiveSelf());
    EXPECT_EQ(Store::Current().All(), stored) << "opening the log changes nothing stored";
    for (const std::string path : {"Tabs/OpenLog", "MessageLog/Close"}) {
        EXPECT_EQ(engine.ActiveScene()->Find<Button>(path)->keys, kMessageLogKeys) << path;
    }
}

TEST_F(MessageLogTest, StampsCarryTheDayInEitherLanguage) {
    Hero::data.time = {3, 22, 5};
    journal().WriteEvent("late");
    // One entry is read in both languages without being written again, so the words of its stamp
    // must be chosen when it is shown and not when it is stored.
    for (auto [language, stamp] :
         {std::pair{"RUS", "[День 3, 22:05]"}, {"ENG", "[Day 3, 22:05]"}}) {
        Hero::data.language = language;
        Click("Tabs/OpenLog");
        EXPECT_EQ(
            Screen().text->text.rfind("<color=grey>" + std::string(stamp) + "</color> late", 0), 0u)
            << Screen().text->text;
        Click("MessageLog/Close");
    }
}

TEST_F(MessageLogTest, KeepsTheLatestEntries) {
    // Writes ten entries more than are kept, numbered from 0. The oldest go first, so entries 0 to
    // 9 are gone and entry 10 is now in front.
    for (size_t i = 0; i < MessageLog::kKept + 10; ++i)
        journal().WriteEvent("entry " + std::to_string(i));
    const auto& entries = MessageLog::Entries();
    ASSERT_EQ(entries.size(), MessageLog::kKept);
    EXPECT_GE(MessageLog::kKept, 300u);
    EXPECT_EQ(entries.front().text, "entry 10");
    EXPECT_EQ(entries.back().text, "entry " + std::to_string(MessageLog::kKept + 9));
    EXPECT_TRUE(entries.back().title.empty());
}

TEST_F(MessageLogTest, PagesThroughFromTheNewest) {
    for (int i = 0; i < 60; ++i)
        journal().WriteEvent("entry " + std::to_string(i));
    // Read from the log and not assumed to be 60, since the scene may have written entries of its
    // own.
    const int count = static_cast<int>(MessageLog::Entries().size());
    Click("Tabs/OpenLog");
    MessageLogScreen& log = Screen();
    auto starts = [&](const std::string& entry) {
        return log.text->text.rfind("<color=grey>[День 1, 09:00]</color> " + entry + "\n\n", 0) ==
               0;
    };
    // The first page holds entries 59 down to 35 and the second 34 down to 10, which is why the
    // checks below look for 34, 10 and the absence of 9.
    EXPECT_TRUE(starts("entry 59"));
    EXPECT_EQ(log.pageText->text, "Записи 1–25 из " + std::to_string(count));
    EXPECT_FALSE(log.newer->interactable);
    EXPECT_TRUE(log.older->interactable);

    Click("MessageLog/Older");
    EXPECT_TRUE(starts("entry 34"));
    EXPECT_NE(log.text->text.find("entry 10"), std::string::npos);
    EXPECT_EQ(log.text->text.find("entry 9\n"), std::string::npos) << "25 to a page";
    EXPECT_TRUE(log.newer->interactable);
    while (log.older->interactable)
        Click("MessageLog/Older");
    // The index of the first entry on the last page. With 60 entries, 59 / 25 * 25 is 50, so the
    // caption reads 51–60; taking 1 off first keeps a count of exactly 50 on its second page
    // instead of an empty third.
    const int lastFirst = (count - 1) / MessageLogScreen::kPerPage * MessageLogScreen::kPerPage;
    EXPECT_EQ(log.pageText->text, "Записи " + std::to_string(lastFirst + 1) + "–" +
                                      std::to_string(count) + " из " + std::to_string(count));

    // Closed and opened again, it is back at the newest.
    Click("MessageLog/Close");
    Click("Tabs/OpenLog");
    EXPECT_TRUE(starts("entry 59"));
    EXPECT_EQ(Screen().newer->keys.front(), "<");
    EXPECT_EQ(Screen().older->keys.front(), ">");
}

}  // namespace
