/*
 * Tests the popups that the messager makes from a hidden template: their titles and texts, their
 * sound and their place in the drawing order. A popup takes the next value of a static counter
 * that the fixture sets to -50, so the expected orders can be counted from there. Popups stay in
 * the scene until closed and are listed lowest order first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "tests/ui/game_fixture.h"
#include "ui/messager_component.h"

namespace {

using Strings = std::vector<std::string>;

class MessagerTest : public GameFixture {
protected:
    MessagerTest() { AddSound("Sounds", "Сообщение"); }
    Button* CloseOf(Message* popup) { return popup->Find<Button>("Close"); }
};

TEST_F(MessagerTest, EachMessageIsANewPopupAboveTheEarlierOnesWithItsSound) {
    messager->SendStandartMessage("Первое", "<color=lime>раз</color>");
    messager->SendStandartMessage("Второе", "два");
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]->sortingOrder, -50);
    EXPECT_EQ(popups[1]->sortingOrder, -49);
    EXPECT_EQ(PopupTitles(), (Strings{"Первое", "Второе"}));
    EXPECT_EQ(popups[0]->descText->text, "<color=lime>раз</color>");
    EXPECT_EQ(popups[0]->camera.get(), FindWithTag("MainCamera"));
    EXPECT_EQ(popups[0]->Parent(), engine.ActiveScene());
    EXPECT_FALSE(messager->message->ActiveSelf()) << "the template itself is never shown";
    EXPECT_EQ(Played(), (Strings{"Сообщение", "Сообщение"}));
}

// The orders run from -50 to 50, which is 101 values, so popup 102 gets -50 again.
TEST_F(MessagerTest, DrawingOrderWrapsAfter101Popups) {
    for (int i = 0; i < 101; ++i)
        messager->SendStandartMessage("m" + std::to_string(i), "");
    EXPECT_EQ(Popups().back()->sortingOrder, 50);
    messager->SendStandartMessage("после", "");
    Message* wrapped = nullptr;
    // The new popup shares -50 with m0 and no longer comes last, so it is found by its title.
    for (Message* popup : Popups()) {
        if (popup->nameText->text == "после") wrapped = popup;
    }
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->sortingOrder, -50);
    EXPECT_EQ(Popups().size(), 102u);
}

TEST_F(MessagerTest, CloseRemovesOnlyItsOwnPopupAndTheOrderGoesOn) {
    messager->SendStandartMessage("a", "");
    messager->SendStandartMessage("b", "");
    messager->SendStandartMessage("c", "");
    Button* close = CloseOf(Popups()[1]);
    ASSERT_NE(close, nullptr);
    close->Click();
    Ticks(1);
    EXPECT_EQ(PopupTitles(), (Strings{"a", "c"}));
    messager->SendStandartMessage("d", "");
    // a, b and c took -50, -49 and -48, so d gets -47 although b is gone.
    EXPECT_EQ(Popups().back()->sortingOrder, -47) << "closing does not give orders back";
}

TEST_F(MessagerTest, FixedMessageFollowsTheLanguage) {
    auto& fixed = engine.ActiveScene()->Add<MessagerComponent>("Help");
    fixed.nameRus = "Помощь";
    fixed.descRus = "Держите ползунок.";
    fixed.nameEng = "Help";
    fixed.descEng = "Hold the slider.";
    Ticks(1);
    struct Case {
        const char* language;
        Strings titles;
    };
    // Popups from earlier cases stay up, so the expected lists build on one another. DEU leaves
    // the list as it was: no popup is sent for it.
    for (const Case& c : {Case{"RUS", {"Помощь"}}, Case{"ENG", {"Помощь", "Help"}},
                          Case{"DEU", {"Помощь", "Help"}}}) {
        Hero::data.language = c.language;
        fixed.SendStandartMessage();
        EXPECT_EQ(PopupTitles(), c.titles) << c.language;
    }
    EXPECT_EQ(Popups()[1]->descText->text, "Hold the slider.");
}

}  // namespace
