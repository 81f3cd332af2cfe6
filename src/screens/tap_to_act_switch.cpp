/*
 * Builds a button whose press calls TapToAct::Switch and whose label receives the language choice,
 * and returns it to the caller.
 */
#include "screens/tap_to_act_switch.h"

#include "engine/widgets/button.h"
#include "ui/button_controller.h"
#include "ui/tap_to_act.h"

Button& AddTapToActSwitch(Node& parent, bool bothLanguages) {
    auto& button = parent.Add<Button>("TapToAct");
    button.Add<TapToActLabel>("Label", "").bothLanguages = bothLanguages;
    button.Add<ButtonController>();
    button.AddListener([] { TapToAct::Switch(); });
    return button;
}
