/*
 * Builds the exploration row, whose bar starts a turn through EnterEvent and whose button toggles
 * the radio, and hands it to the journal as standartInterface.
 */
#include "screens/explore_panel.h"

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "journal/event_journal.h"
#include "journal/radio.h"
#include "ui/language_component.h"
#include "ui/slider_controller.h"

namespace {
constexpr float kExploreSpeed = 2;  // a full bar in a second
}  // namespace

void AddExplorePanel(EventJournal& journal) {
    auto& explore = journal.Add<Row>("Explore");
    AddTranslatedLabel(explore, "Caption", "Исследовать", "Explore");
    Ref<EventJournal> target(journal);
    AddHoldSlider(explore, "ExploreSlider", kExploreSpeed, [target](Slider& bar) {
        if (target) target->EnterEvent(bar);
    }).mainAction = true;
    auto& radio = explore.Add<Button>("RadioButton");
    AddTranslatedLabel(radio, "Label", "Радио", "Radio");
    radio.keys = {"R", "r", "К", "к"};
    radio.AddListener([target] {
        // The radio is looked up at each press, since AddJournalPanel calls AddRadioPanel only
        // after this panel is built.
        if (target && target->radio) target->radio->SetActive(!target->radio->ActiveSelf());
    });
    journal.standartInterface = explore;
}
