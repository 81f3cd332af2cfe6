/*
 * Makes the buttons of a tab group and wires them up in a second pass, since AddTab is given the
 * complete lists of buttons and panels. The panels must exist beforehand; an empty list of tabs
 * adds nothing.
 */
#include "screens/sub_tabs.h"

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "ui/language_component.h"
#include "ui/open_tab.h"

void AddSubTabs(Node& bar, const std::vector<SubTab>& tabs) {
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<Node>> panels;
    for (const SubTab& tab : tabs) {
        auto& button = bar.Add<Button>(tab.name);
        // A plain backing: the open tab shows it half transparent.
        auto& backing = button.Add<Image>("Back");
        AddTranslatedLabel(button, "Label", tab.rus, tab.eng);
        // An empty list marks the first tab, so this test must stay ahead of the emplace_back
        // below.
        if (buttons.empty()) {
            backing.color.a = 0.5f;
        } else {
            tab.panel->SetActive(false);
        }
        buttons.emplace_back(button);
        panels.emplace_back(tab.panel);
    }
    for (size_t i = 0; i < tabs.size(); ++i)
        AddTab(*buttons[i], *tabs[i].panel, buttons, panels);
}
