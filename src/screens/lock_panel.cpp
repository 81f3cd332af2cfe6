#include "screens/lock_panel.h"

#include <string>

#include "engine/widgets/animated_value.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "journal/event_journal.h"
#include "journal/lock_break.h"
#include "screens/swaying_bar.h"
#include "ui/language_component.h"

namespace {
constexpr float kSwayLoopSeconds = 4;  // up and down once at the designed speed

void AddPin(LockBreak& lock, Node& parent, int pin) {
    auto& row = parent.Add<Row>("Pin" + std::to_string(pin));
    // The marker keeps its place when hidden, so the bars stay in line.
    auto& place = row.Add<Overlay>("Place");
    place.Add<Label>("Blank", " ");
    auto& marker = place.Add<Label>("Mark", "<color=yellow>►</color>");
    marker.SetActive(false);
    lock.mark[pin] = marker;
    row.Add<Label>("Name", Hero::data.Text("Штифт ", "Pin ") + std::to_string(pin + 1));
    auto& bar = row.Add<Slider>("Bar");
    bar.maxValue = 100;
    bar.interactable = false;
    lock.slider[pin] = bar;
    auto& sway = bar.Add<AnimatedValue>("Sway");
    sway.period = kSwayLoopSeconds;
    lock.sway[pin] = sway;
    auto& swaying = bar.Add<SwayingBar>();
    swaying.bar = bar;
    swaying.motion = sway;
}
}  // namespace

LockBreak& AddLockPanel(EventJournal& journal) {
    const Hero::Data& hero = Hero::data;
    auto& lock = journal.Add<LockBreak>("Lockbreak");
    lock.eventJournal = journal;
    auto& box = lock.Add<Column>("Box");
    box.framed = true;
    box.title = hero.Text("Запертый ящик", "A locked box");
    AddTranslatedLabel(box, "Hint",
                       "Ломай, пока полоса штифта стоит в окне ▕▔▔▔▏: четыре штифта по очереди.",
                       "Pick while the pin's bar stands in the window ▕▔▔▔▏: four pins in turn.");
    for (int pin = 0; pin < LockBreak::kPins; ++pin)
        AddPin(lock, box, pin);
    // Under the bars: the cells of a 22-cell track that a value strictly between 32 and 70
    // fills up to.
    auto& window = box.Add<Row>("Window");
    window.Add<Label>("Indent", "          ");
    window.Add<Label>("Ruler", "        ▕▔▔▔▔▔▔▔▏");
    lock.tryCountText = box.Add<Label>("Attempts", "");
    auto& pick = box.Add<Button>("Break");
    AddTranslatedLabel(pick, "Label", "Взломать", "Pick");
    pick.keys = {"B", "b", "И", "и"};
    Ref<LockBreak> target(lock);
    pick.AddListener([target] {
        if (target) target->BreakTheLock();
    });
    journal.lockbreakInterface = lock;
    lock.SetActive(false);
    return lock;
}
