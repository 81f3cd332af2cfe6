/*
 * Runs the game on a store that can be told to fail, and checks that the player gets one message
 * when saving stops and one when it works again, however many ticks pass between.
 */
#include "engine_services/flaky_store.h"
#include "hero/hero_data.h"
#include "save/save_fixture.h"

namespace {

class StoreStateTest : public SaveFixture {
protected:
    std::vector<std::string> PopupTexts() {
        std::vector<std::string> texts;
        for (Message* popup : Popups())
            texts.push_back(popup->descText->text);
        return texts;
    }
};

TEST_F(StoreStateTest, ThePlayerIsToldOnceWhenProgressStopsBeingKeptAndOnceWhenItIsAgain) {
    auto flaky = std::make_unique<FlakyStore>();
    // Moving the pointer hands over ownership but leaves the object in place, so this reference
    // can still switch failing.
    FlakyStore& store = *flaky;
    Store::SetCurrent(std::move(flaky));
    store.SetString("Hero", WriteJson(Hero::Data{}));
    Launch("English");
    Ticks(10);
    EXPECT_TRUE(PopupTexts().empty());

    store.failing = true;
    Ticks(10);
    EXPECT_EQ(PopupTexts(), (std::vector<std::string>{
                                "The game cannot be written: progress is not being kept right "
                                "now. It keeps trying."}));
    store.failing = false;
    Ticks(10);
    std::vector<std::string> texts = PopupTexts();
    // The first message is still open, so it is counted too.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Progress is being kept again.");
}

}  // namespace
