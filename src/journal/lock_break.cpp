/*
 * Runs the lock-picking game: the pins are picked in order, each by a try while its slider's value
 * is inside a narrow window. NewLock or LoadLock sets up the state, then BreakTheLock judges each
 * try and moves to the next pin, to Open or to Fail. Pins before currentSliderNum stand still at
 * speed 0, and the marker shows the pin being picked. Success on the last pin and the loss of the
 * last attempt both leave through the journal's JournalOn, which also forgets the stored lock.
 */
#include "journal/lock_break.h"

#include <string>

#include "engine/json/stored_record.h"
#include "engine/store/store.h"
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

// What a lock in progress is: the attempts left, the pin being picked, and each pin's
// speed (0 once fixed) and place in its sway.
struct StoredLock {
    int tryCount = LockBreak::kAttempts;
    int currentSliderNum = 0;
    std::array<float, LockBreak::kPins> speed{};
    std::array<float, LockBreak::kPins> position{};
    // The quoted names are the keys in the stored JSON. Renaming one cuts off locks already saved,
    // and kStoredLockRanges must spell them the same way.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"tryCount", &StoredLock::tryCount},
                          JsonField{"currentSliderNum", &StoredLock::currentSliderNum},
                          JsonField{"speed", &StoredLock::speed},
                          JsonField{"position", &StoredLock::position}};
    }
};
// The lowest tryCount is 1 because Fail does not store a lock with no attempts left.
const IntRange kStoredLockRanges[] = {
    {"tryCount", 1, LockBreak::kAttempts},
    {"currentSliderNum", 0, LockBreak::kPins - 1},
};
// The outer bounds of the speeds drawn by NewLock and Fail. If a draw is widened, widen these too,
// or LoadLock will change and report a valid speed.
constexpr float kSlowestPin = 0.7f;
constexpr float kFastestPin = 2.2f;

// Into lowest..highest; false when it had to be moved (a NaN included).
bool KeepWithin(float& value, float lowest, float highest) {
    // A NaN fails both comparisons here and the one below, so it ends up as lowest. Within 0.7 to
    // 2.2, a 2.5 becomes 2.2 and a 0.1 becomes 0.7.
    if (value >= lowest && value <= highest) return true;
    value = value > highest ? highest : lowest;
    return false;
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

void LockBreak::NewLock() {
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
    // Comes last because it stores the speeds, pin and attempts set above.
    SaveLock();
}

// Called on a new lock and after tries, not on each tick, so a restored pin resumes from where it
// was at the last save.
void LockBreak::SaveLock() {
    StoredLock stored;
    stored.tryCount = tryCount;
    stored.currentSliderNum = currentSliderNum;
    for (int pin = 0; pin < kPins; ++pin) {
        if (!sway[pin]) continue;
        stored.speed[pin] = sway[pin]->speed;
        stored.position[pin] = static_cast<float>(sway[pin]->position);
    }
    Store::Current().SetString(kStoredKey, WriteJson(stored));
}

void LockBreak::ForgetLock() {
    Store& store = Store::Current();
    if (store.HasKey(kStoredKey)) store.DeleteKey(kStoredKey);
}

// True whenever the key exists, since problems in the record are noted but do not refuse the lock;
// only a missing key gives false and lets the journal go on to a stored special event.
bool LockBreak::LoadLock() {
    Store& store = Store::Current();
    if (!store.HasKey(kStoredKey)) return false;
    StoredLock stored;
    std::vector<std::string> problems;
    if (!store.HoldsString(kStoredKey)) {
        problems.push_back("not a text");
    } else if (ReadStoredRecord(stored, store.GetString(kStoredKey), kStoredLockRanges, problems)) {
        for (int pin = 0; pin < kPins; ++pin) {
            const std::string at = "[" + std::to_string(pin) + "]";
            // A fixed pin stands still; one still to be picked always sways.
            const bool fixed = pin < stored.currentSliderNum;
            // With currentSliderNum at 2, pins 0 and 1 must have speed 0, while later ones must
            // lie within 0.7 to 2.2.
            if (!KeepWithin(stored.speed[pin], fixed ? 0 : kSlowestPin, fixed ? 0 : kFastestPin))
                problems.push_back("speed" + at + " is out of range");
            if (!KeepWithin(stored.position[pin], 0, 1))
                problems.push_back("position" + at + " is out of range");
        }
    }
    if (!problems.empty()) store.NoteUnreadable(kStoredKey, JoinedProblems(problems));
    tryCount = stored.tryCount;
    currentSliderNum = stored.currentSliderNum;
    for (int pin = 0; pin < kPins; ++pin) {
        Show(mark[pin], pin == currentSliderNum);
        if (!sway[pin]) continue;
        sway[pin]->speed = stored.speed[pin];
        sway[pin]->position = stored.position[pin];
    }
    ShowAttempts(tryCount == kAttempts ? "ATTEMPTS: " : "ATTEMPTS ");
    return true;
}

void LockBreak::BreakTheLock() {
    const Ref<Slider>& pin = slider[currentSliderNum];
    float v = pin ? pin->Value() : 0;
    // Both edges of the window count as a miss. The negated form makes a NaN a miss too.
    if (!(v > kWindowLow && v < kWindowHigh)) {
        Fail();
        return;
    }
    if (currentSliderNum == kPins - 1) Open();
    if (sway[currentSliderNum]) sway[currentSliderNum]->speed = 0;
    Show(mark[currentSliderNum], false);
    if (currentSliderNum < kPins - 1) ++currentSliderNum;
    Show(mark[currentSliderNum], true);
    // An opened box is gone from the store with the journal's return.
    if (ActiveSelf()) SaveLock();
}

void LockBreak::Open() {
    Show(mark[kPins - 1], false);
    EventJournal* journal = eventJournal.get();
    if (!journal) return;
    ItemMain* item = journal->itemStorage ? journal->itemStorage->DropConsumable() : nullptr;
    SoundManager::PlaySound("Взломал");
    // A drop may yield no item; the box then opens without an entry, but the journal still
    // returns.
    if (item) {
        journal->WriteEvent(
            Hero::data.Text("У меня получилось взломать замок. Внутри ящика было "
                            "это: <color=",
                            "I managed to crack the lock.Inside was this: <color=") +
            ItemStorage::SwitchQualityColorHex(*item) + ">[" + item->names + "]</color>.");
    }
    // Must follow the entry and the drop: it hides the lock panel and deletes the stored lock, and
    // BreakTheLock then checks whether the panel is active before saving.
    journal->JournalOn();
}

void LockBreak::Fail() {
    Show(mark[currentSliderNum], false);
    currentSliderNum = 0;
    SetSpeed(0, 0.7f, 1.5f);
    // Gives already fixed pins their motion back. Later pins share the range 0.7 to 2.0 here,
    // which starts lower than the 1.2 NewLock gives them.
    for (int pin = 1; pin < kPins; ++pin)
        SetSpeed(pin, 0.7f, 2.0f);
    Show(mark[0], true);
    --tryCount;
    if (tryCount <= 0 && eventJournal) {
        eventJournal->WriteEvent(Hero::data.Text("Замок сломался.", "Lock is broken down."));
        eventJournal->JournalOn();
    }
    ShowAttempts("ATTEMPTS ");
    // With no attempts left JournalOn has already deleted the key, and saving now would bring the
    // broken lock back at the next start.
    if (tryCount > 0) SaveLock();
}
