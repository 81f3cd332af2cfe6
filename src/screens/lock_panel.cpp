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
// A space that no front end folds away, for the ruler under the bars.
constexpr const char* kFixedSpace = "\u00a0";

std::string PinName(int pin) {
    return Hero::data.Text("Штифт ", "Pin ") + std::to_string(pin + 1);
}

// Characters, not bytes: the ruler is laid out in cells.
size_t Characters(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

std::string FixedSpaces(size_t count) {
    std::string spaces;
    for (size_t i = 0; i < count; ++i)
        spaces += kFixedSpace;
    return spaces;
}

void AddPin(LockBreak& lock, Node& parent, int pin) {
    auto& row = parent.Add<Row>("Pin" + std::to_string(pin));
    // The marker keeps its place when hidden, so the bars stay in line.
    auto& place = row.Add<Overlay>("Place");
    place.Add<Label>("Blank", "<color=grey>·</color>");
    auto& marker = place.Add<Label>("Mark", "<color=yellow>►</color>");
    marker.SetActive(false);
    lock.mark[pin] = marker;
    row.Add<Label>("Name", PinName(pin));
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
                       "Жми «Взломать», когда полоса штифта кончается над жёлтой меткой. Четыре "
                       "штифта по очереди, три попытки.",
                       "Press Pick while the pin's bar ends above the yellow mark. Four pins in "
                       "turn, three attempts.");
    for (int pin = 0; pin < LockBreak::kPins; ++pin)
        AddPin(lock, box, pin);
    // Under the bars, in line with them: the cells of a 22-cell track that a value strictly
    // between 32 and 70 fills up to.
    auto& window = box.Add<Row>("Window");
    window.Add<Label>("Place", kFixedSpace);
    window.Add<Label>("Name", FixedSpaces(Characters(PinName(0))));
    window.Add<Label>("Ruler", FixedSpaces(8) + "<color=yellow>▔▔▔▔▔▔▔▔</color>");
    lock.tryCountText = box.Add<Label>("Attempts", "");
    auto& pick = box.Add<Button>("Break");
    AddTranslatedLabel(pick, "Label", "Взломать", "Pick");
    pick.keys = {"B", "b", "И", "и"};
    pick.mainAction = true;
    Ref<LockBreak> target(lock);
    pick.AddListener([target] {
        if (target) target->BreakTheLock();
    });
    journal.lockbreakInterface = lock;
    lock.SetActive(false);
    return lock;
}
