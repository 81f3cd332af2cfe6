/*
 * Gives a label its Russian text at creation and swaps in the English when it starts.
 */
#include "ui/language_component.h"

#include "engine/widgets/label.h"
#include "hero/hero_data.h"

void LanguageComponent::OnStart() {
    auto* label = dynamic_cast<Label*>(Parent());
    // Any language other than ENG keeps the text the label already has.
    if (label && Hero::data.language == "ENG") label->SetText(engText);
}

Label& AddTranslatedLabel(Node& parent, const std::string& labelName, const std::string& rus,
                          const std::string& eng) {
    auto& label = parent.Add<Label>(labelName, rus);
    auto& translation = label.Add<LanguageComponent>();
    translation.rusText = rus;
    translation.engText = eng;
    return label;
}
