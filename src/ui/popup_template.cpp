/*
 * Creates the common parts with empty texts, to be filled on each shown copy.
 */
#include "ui/popup_template.h"

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "ui/language_component.h"

void AddPopupParts(Message& popup) {
    popup.nameText = popup.Add<Label>("Title", "");
    popup.qualityText = popup.Add<Label>("Quality", "");
    popup.descText = popup.Add<Label>("Text", "");
    // Message::OnCreate finds the button by this name.
    auto& close = popup.Add<Button>("Close");
    AddTranslatedLabel(close, "Label", "Закрыть", "Close");
    popup.SetActive(false);
}
