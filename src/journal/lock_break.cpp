/*
 * Carries a lock from set-up to its outcome through one index, currentSliderNum, which says which
 * pin a press judges. OnEnable resets the index, speeds, markers and attempts, so it has to run
 * before the first press. BreakTheLock sends a miss to Fail, which rewinds to pin 0, and a hit on
 * the last pin to Open; an earlier hit stops that bar and advances the index.
 */
#include "journal/lock_break.h"

#include <string>

#include "engine/widgets/animated_value.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "hero/matan.h"
#include "items/item_main.h"
#include "items/item_storage.h"
#include "journal/event_journal.h"
#include "sound/sound_manager.h"

namespace {
void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}
}  // namespace

void LockBreak::SetSpeed(int pin, float from, float to) {
    float speed = Matan::Rnd(from, to);
    if (sway[pin]) sway[pin]->speed = speed;
}

void LockBreak::ShowAttempts(const char* englishLabel) {
    if (!tryCountText) return;
    tryCountText->SetText(Hero::data.Text("ОСТАЛОСЬ ПОПЫТОК: ", englishLabel) +
                          std::to_string(tryCount));
}

void LockBreak::OnEnable() {
    SoundManager::PlaySound("Дверь");
    SetSpeed(0, 0.7f, 1.5f);
    SetSpeed(1, 1.2f, 2.0f);
    SetSpeed(2, 1.2f, 2.0f);
    SetSpeed(3, 1.2f, 2.2f);
    currentSliderNum = 0;
    // Every marker, not only the last pin's: a lock left half done (the tab changed under it)
    // must not show two.
    for (const Ref<Node>& marker : mark)
        Show(marker, false);
    Show(mark[0], true);
    tryCount = kAttempts;
    ShowAttempts("ATTEMPTS: ");
}

void LockBreak::BreakTheLock() {
    const Ref<Slider>& pin = slider[currentSliderNum];
    float v = pin ? pin->Value() : 0;
    // Both ends are excluded: 32 and 70 miss, 32.5 and 69.5 hit. A missing bar reads as 0 and so
    // costs an attempt.
    if (!(v > kWindowLow && v < kWindowHigh)) {
        Fail();
        return;
    }
    if (currentSliderNum == kPins - 1) Open();
    // The index still points at the pin just hit; it may move on only after that bar is stopped
    // and its marker hidden.
    if (sway[currentSliderNum]) sway[currentSliderNum]->speed = 0;
    Show(mark[currentSliderNum], false);
    if (currentSliderNum < kPins - 1) ++currentSliderNum;
    Show(mark[currentSliderNum], true);
}

void LockBreak::Open() {
    Show(mark[kPins - 1], false);
    EventJournal* journal = eventJournal.get();
    if (!journal) return;
    ItemMain* item = journal->itemStorage ? journal->itemStorage->DropConsumable() : nullptr;
    SoundManager::PlaySound("Взломал");
    if (item) {
        journal->WriteEvent(
            Hero::data.Text("У меня получилось взломать замок. Внутри ящика было "
                            "это: <color=",
                            "I managed to crack the lock.Inside was this: <color=") +
            ItemStorage::SwitchQualityColorHex(*item) + ">[" + item->names + "]</color>.");
    }
    journal->JournalOn();
}

void LockBreak::Fail() {
    // The marker is hidden before the index returns to 0, because the index is the only record of
    // which one was lit.
    Show(mark[currentSliderNum], false);
    currentSliderNum = 0;
    SetSpeed(0, 0.7f, 1.5f);
    // Pins already fixed stood at speed 0; new speeds set them swaying again.
    for (int pin = 1; pin < kPins; ++pin)
        SetSpeed(pin, 0.7f, 2.0f);
    Show(mark[0], true);
    --tryCount;
    if (tryCount <= 0 && eventJournal) {
        eventJournal->WriteEvent(Hero::data.Text("Замок сломался.", "Lock is broken down."));
        eventJournal->JournalOn();
    }
    ShowAttempts("ATTEMPTS ");
}
