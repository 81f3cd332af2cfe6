/*
 * Builds the first screen: the title, the language choice, the tap-to-act switch and a link to the
 * game's page. The language and link buttons only pass their presses on to the StartScene node,
 * through references tested at each press. The services come first because that node is given
 * their messager.
 */
#include "screens/start_screen.h"

#include <string>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "hero/start_scene.h"
#include "screens/screen_services.h"
#include "screens/tap_to_act_switch.h"
#include "ui/button_controller.h"
#include "ui/language_component.h"
#include "ui/messager.h"
#include "ui/settings.h"

namespace {
// The listener captures start and language by value, as both arguments are gone by the time the
// button is pressed.
Button& AddLanguageButton(Node& row, const std::string& buttonName, const std::string& shown,
                          Ref<StartScene> start, const std::string& language) {
    auto& button = row.Add<Button>(buttonName);
    // A plain label, not a translated one: each language keeps its name in its own script
    // whichever is chosen.
    button.Add<Label>("Label", shown);
    button.Add<ButtonController>();
    button.AddListener([start, language] {
        if (start) start->ChangeLanguage(language);
    });
    return button;
}
}  // namespace

void BuildStartScreen(Scene& scene) {
    Messager& messager = AddScreenServices(scene);
    auto& start = scene.Add<StartScene>("Start");
    start.messager = messager;

    scene.Add<Label>("Title", "ASHEN");
    // Asked before any language is chosen, so in both until English is.
    AddTranslatedLabel(scene, "Prompt", "Выберите язык / Choose the language",
                       "Choose the language");

    auto& languages = scene.Add<Row>("Languages");
    AddLanguageButton(languages, "Russian", "Русский", start, "RUS");
    AddLanguageButton(languages, "English", "English", start, "ENG");
    // Offered before the first bar, for a player who cannot hold one.
    AddTapToActSwitch(scene, true);

    auto& link = scene.Add<Button>("Link");
    AddTranslatedLabel(link, "Label", "Страница игры / Game page", "Game page");
    link.Add<ButtonController>();
    Ref<StartScene> startRef(start);
    // The page's address is read from the settings at the press, not when the screen is built.
    link.AddListener([startRef] {
        if (startRef) startRef->OpenUrl(Settings::Current().storePage);
    });
}
