/*
 * Keeps the two visible journal entries, switches between the panels for exploring, a lock and a
 * special event, and picks up at start-up what a quit interrupted. A lock or special event has to
 * end in JournalOn, which also clears the store keys; otherwise it would come back at the next
 * start. While currentEnemy is set, the fixed tick moves the health bar and hands the fight to
 * SaveEnemy.
 */
#include "journal/event_journal.h"

#include "engine/store/store.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "journal/lock_break.h"
#include "journal/radio.h"
#include "sound/sound_manager.h"
#include "ui/message_log.h"
#include "world/enemy.h"

namespace {
void Show(const Ref<Node>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

// Off and on again, so whatever the object does on becoming visible starts again.
void Reopen(const Ref<Node>& node) {
    Show(node, false);
    Show(node, true);
}
}  // namespace

void EventJournal::WriteEvent(const std::string& s) {
    // Without both labels the entry is dropped altogether, the message log included.
    if (eventText.size() < 2 || !eventText[0] || !eventText[1]) return;
    // The older label must take the text before the next line overwrites it.
    eventText[1]->text = std::move(eventText[0]->text);
    eventText[0]->text = "<color=grey>[" + Hero::data.ReturnTime() + "]</color> " + s;
    Reopen(journal);
    MessageLog::Record({}, s);
}

void EventJournal::JournalOn() {
    Show(battleInterface, false);
    Show(lockbreakInterface, false);
    Show(journal, true);
    Show(standartInterface, true);
    LockBreak::ForgetLock();
    Store& store = Store::Current();
    if (store.HasKey(kStoredEventKey)) store.DeleteKey(kStoredEventKey);
}

void EventJournal::OpenLock() {
    Show(journal, false);
    Show(standartInterface, false);
    Show(lockbreakInterface, true);
    if (lockbreakInterface) lockbreakInterface->NewLock();
}

void EventJournal::OpenSpecialEvent(Node& panel) {
    Show(journal, false);
    Show(standartInterface, false);
    panel.SetActive(true);
    Store::Current().SetString(kStoredEventKey, panel.name);
}

void EventJournal::LoadSpecialEvent() {
    Store& store = Store::Current();
    if (!store.HasKey(kStoredEventKey)) return;
    const std::string stored = store.GetString(kStoredEventKey);
    // Panels are matched by name, so renaming one loses an event stored under its old name.
    for (const Ref<Node>& panel : specialEvent) {
        if (panel && panel->name == stored) {
            OpenSpecialEvent(*panel);
            return;
        }
    }
    store.NoteUnreadable(kStoredEventKey, "names no special event");
    store.DeleteKey(kStoredEventKey);
}

void EventJournal::OverloadIndicators() {
    for (const Ref<Node>& indicator : objs)
        Reopen(indicator);
}

void EventJournal::OnStart() {
    SoundManager::PlayMusic("Фоновая", true);
    if (radio) radio->LoadDial();
    LoadEnemy();
    // A fight outranks a stored lock, and a lock outranks a special event.
    if (currentEnemy) return;
    if (lockbreakInterface && lockbreakInterface->LoadLock()) {
        Show(journal, false);
        Show(standartInterface, false);
        Show(lockbreakInterface, true);
        return;
    }
    LoadSpecialEvent();
}

void EventJournal::OnFixedTick() {
    if (!currentEnemy) return;
    const Enemy& enemy = *currentEnemy;
    if (enemySlider) {
        enemySlider->maxValue = static_cast<float>(enemy.maxHealth);
        float value = enemySlider->Value();
        // Closes 4% of the gap per tick: from 100 towards 50 the bar goes to 98, then 96.08.
        enemySlider->SetValue(value + (static_cast<float>(enemy.health) - value) * 0.04f);
    }
    // The fight number is compared too, so a new enemy with the same health still gets its own
    // name in the caption.
    if (enemyName && (captionedFight_ != fight_ || captionedHealth_ != enemy.health ||
                      captionedMaxHealth_ != enemy.maxHealth)) {
        enemyName->SetText(enemy.names + "(" + std::to_string(enemy.health) + "/" +
                           std::to_string(enemy.maxHealth) + ")");
        captionedFight_ = fight_;
        captionedHealth_ = enemy.health;
        captionedMaxHealth_ = enemy.maxHealth;
    }
    SaveEnemy();
}
