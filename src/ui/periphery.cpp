/*
 * Runs the top strip of the main screen: clock, sound switch and rating prompt. OnStart turns
 * sound on and draws the clock, and each fixed tick redraws it when the minute changes. The chosen
 * rating is not kept as a number: Rate shows that many stars and RateApp counts the ones showing.
 */
#include "ui/periphery.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/store/store.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "items/item_text.h"
#include "ui/game_page.h"
#include "ui/settings.h"

namespace {
// Both words are state values: the prompt is due only while Hero::showRate equals the first
// exactly.
constexpr const char* kNotShown = "Не показывалось";
constexpr const char* kShown = "Показывалось";
constexpr int kFirstDayToAsk = 3;
constexpr int kStarsThatOpenThePage = 4;
}  // namespace

void Periphery::AudioController(bool b) {
    AudioBackend::Current().SetListenerVolume(b ? 1.0f : 0.0f);
    if (OnAudioObj) OnAudioObj->SetActive(!b);
    if (OffAudioObj) OffAudioObj->SetActive(b);
}

void Periphery::ShowRatePanel() {
    if (Hero::data.time.x < kFirstDayToAsk || Hero::showRate != kNotShown) return;
    if (ratePanel) ratePanel->SetActive(true);
    // Marked and stored as soon as it is shown, so closing the prompt without rating does not
    // bring it back.
    Hero::showRate = kShown;
    Store::Current().SetString("showRate", Hero::showRate);
}

void Periphery::Rate(int i) {
    for (const Ref<Node>& star : rateStars) {
        if (star) star->SetActive(false);
    }
    // Keeps the index inside rateStars: with five stars, 7 becomes 5 and -2 becomes 0.
    int chosen = std::clamp(i, 0, static_cast<int>(rateStars.size()));
    for (int k = 0; k < chosen; ++k) {
        if (const Ref<Node>& star = rateStars[static_cast<size_t>(k)]) star->SetActive(true);
    }
}

void Periphery::RateApp() {
    int stars = static_cast<int>(
        std::count_if(rateStars.begin(), rateStars.end(),
                      [](const Ref<Node>& star) { return star && star->ActiveSelf(); }));
    const Hero::Data& hero = Hero::data;
    if (stars >= kStarsThatOpenThePage) {
        OpenGamePage(Settings::Current().storePage);
    }
    Tell(hero.messager, hero.Text("Благодарность", "Gratitude"),
         hero.Text("Спасибо за ваш отзыв :)", "Thanks for your feedback :)"));
}

void Periphery::OnStart() {
    AudioController(true);
    // The stored clock is read by now: the first picture shows it, not an empty label.
    OnFixedTick();
}

void Periphery::OnFixedTick() {
    if (!currentTime) return;
    // 09:05 gives 9 * 60 + 5 = 545. The initial -1 matches no time of day, so the first call
    // writes the label.
    int minutes = static_cast<int>(Hero::data.time.y) * 60 + static_cast<int>(Hero::data.time.z);
    if (minutes == shownMinutes_) return;
    shownMinutes_ = minutes;
    currentTime->SetText(Hero::data.ReturnTime());
}
