/*
 * Turns one stored number into an on/off setting and keeps a label's words in step with it, a flip
 * showing on the label's next fixed tick.
 */
#include "ui/tap_to_act.h"

#include "engine/store/store.h"
#include "hero/hero_data.h"

namespace TapToAct {

bool On() {
    return Store::Current().GetInt(kStoredKey, 0) == 1;
}

void Switch() {
    Store::Current().SetInt(kStoredKey, On() ? 0 : 1);
}

void CheckStored() {
    Store& store = Store::Current();
    if (!store.HasKey(kStoredKey)) return;
    int stored = store.GetInt(kStoredKey, -1);
    // A value held as a string is refused even when it reads as 0 or 1. A stored 7 is noted and
    // becomes 0, while a missing key stays missing.
    if (!store.HoldsString(kStoredKey) && (stored == 0 || stored == 1)) return;
    store.NoteUnreadable(kStoredKey, "neither 0 nor 1");
    store.SetInt(kStoredKey, 0);
}

}  // namespace TapToAct

namespace {
constexpr const char* kRus[] = {"Касание вместо удержания: выкл", "Касание вместо удержания: вкл"};
constexpr const char* kEng[] = {"Tap to act: off", "Tap to act: on"};
// Short enough for one line on a 320-pixel phone.
constexpr const char* kBoth[] = {"Касанием / Tap to act: выкл / off",
                                 "Касанием / Tap to act: вкл / on"};
}  // namespace

void TapToActLabel::OnFixedTick() {
    int on = TapToAct::On() ? 1 : 0;
    if (on == shownOn_) return;
    shownOn_ = on;
    SetText(bothLanguages ? kBoth[on] : Hero::data.Text(kRus[on], kEng[on]));
}
