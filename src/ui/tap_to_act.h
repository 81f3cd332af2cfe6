#pragma once

#include "engine/widgets/label.h"

// "Tap to act": a hold-to-act bar fills by itself after one tap, click or key press, until
// it acts or is tapped again, for a player who cannot hold. It is kept in the save under
// "tapToAct" (1 on, 0 off), so the terminal and the page playing one save play it alike;
// front ends read it as the report "tapToAct" (true or false).
namespace TapToAct {

constexpr const char* kStoredKey = "tapToAct";

bool On();
void Switch();
// A stored value other than 0 or 1 is told (a copy of the save is kept first) and put back
// to off.
void CheckStored();

}  // namespace TapToAct

// The switch's words: the setting and whether it is on, in the game's language, or in both
// before one is chosen.
class TapToActLabel : public Label {
    ASHEN_NODE(TapToActLabel, "label")
public:
    bool bothLanguages = false;

    using Label::Label;
    void OnStart() override { OnFixedTick(); }
    // A steady tick asks the store once: the text is set only on a change.
    void OnFixedTick() override;

private:
    int shownOn_ = -1;  // none shown yet
};
