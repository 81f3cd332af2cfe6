/*
 * Switches a group of panels by the click of a tab button. AddTab hangs an OpenTab on the button
 * and adds the listener that calls OpenTab_.
 */
#include "ui/open_tab.h"

#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "sound/sound_manager.h"

namespace {
Image* ButtonImage(Node* button) {
    if (!button) return nullptr;
    for (const auto& child : button->Children()) {
        if (auto* image = dynamic_cast<Image*>(child.get())) return image;
    }
    return nullptr;
}
}  // namespace

void OpenTab::OpenTab_(Node& openTab) {
    // Hiding comes first because closesTabs may hold openTab itself; shown earlier, it would be
    // hidden again.
    for (auto& panel : closesTabs) {
        if (panel) panel->SetActive(false);
    }
    for (auto& button : allButtons) {
        if (Image* image = ButtonImage(button.get())) image->SetColor(Color{1, 1, 1, 1});
    }
    // Must follow the loop above, which would turn this button opaque again if it is in
    // allButtons.
    if (Image* image = ButtonImage(Parent())) image->SetColor(Color{1, 1, 1, 0.5f});
    SoundManager::PlaySound("Кнопка0");
    openTab.SetActive(true);
}

OpenTab& AddTab(Button& button, Node& panel, std::vector<Ref<Button>> allButtons,
                std::vector<Ref<Node>> closesTabs) {
    auto& tab = button.Add<OpenTab>();
    tab.allButtons = std::move(allButtons);
    tab.closesTabs = std::move(closesTabs);
    Ref<OpenTab> self(tab);
    Ref<Node> target(panel);
    button.AddListener([self, target] {
        if (self && target) self->OpenTab_(*target);
    });
    return tab;
}
