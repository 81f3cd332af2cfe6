#include "screens/hero_screen.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "screens/screen_services.h"
#include "ui/button_controller.h"
#include "ui/language_component.h"

void BuildHeroScreen(Scene& scene) {
    AddScreenServices(scene);
    AddTranslatedLabel(scene, "Title", "Новый герой", "New hero");
    // Until heroes can be made here, this lets a player reach the main screen with the
    // start values; nothing is stored, so the next start comes back here.
    auto& begin = scene.Add<Button>("Begin");
    AddTranslatedLabel(begin, "Label", "Начать", "Begin");
    begin.Add<ButtonController>();
    begin.AddListener([] { Engine::Get().LoadScene("MainScene"); });
    auto& back = scene.Add<Button>("Back");
    AddTranslatedLabel(back, "Label", "Назад", "Back");
    back.Add<ButtonController>();
    back.AddListener([] { Engine::Get().LoadScene("StartScene"); });
}
