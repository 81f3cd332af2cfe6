/*
 * Gives a panel its button on the scene's tab bar, then updates the open and close lists of the
 * whole bar. The "Tabs" bar must be in the scene before the first call, as the result of the
 * search is used directly.
 */
#include "screens/main_tabs.h"

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "ui/language_component.h"
#include "ui/open_tab.h"

Button& AddMainScreenTab(Scene& scene, Node& panel, const std::string& tabName,
                         const std::string& rus, const std::string& eng,
                         std::vector<std::string> keys) {
    auto* bar = scene.Find<TabBar>("Tabs");
    auto& button = bar->Add<Button>(tabName);
    button.keys = std::move(keys);
    button.opens = Ref<Node>(&panel);
    // A plain backing: the open tab shows it half transparent.
    auto& backing = button.Add<Image>("Back");
    AddTranslatedLabel(button, "Label", rus, eng);
    // Read before the button joins the list below, so an empty list means this is the first tab.
    bool first = bar->buttons.empty();
    if (first) {
        backing.color.a = 0.5f;
    } else {
        panel.SetActive(false);
    }
    bar->buttons.emplace_back(button);
    bar->panels.emplace_back(panel);
    AddTab(button, panel, {}, {});
    // Every tab closes every panel of the bar, the ones added after it too.
    for (const Ref<Button>& tab : bar->buttons) {
        for (const auto& child : tab->Children()) {
            if (auto* open = dynamic_cast<OpenTab*>(child.get())) {
                // Both lists are assigned whole on each call, so adding a third tab also refreshes
                // what the first two hold.
                open->allButtons = bar->buttons;
                open->closesTabs = bar->panels;
            }
        }
    }
    return button;
}
