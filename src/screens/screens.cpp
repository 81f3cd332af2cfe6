#include "screens/screens.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/store/store.h"
#include "hero/hero.h"
#include "hero/hero_data.h"
#include "screens/hero_screen.h"
#include "screens/main_screen.h"
#include "screens/start_screen.h"
#include "ui/tap_to_act.h"

void RegisterScreens(Engine& engine) {
    engine.RegisterScene("StartScene", BuildStartScreen);
    engine.RegisterScene("HeroScene", BuildHeroScreen);
    engine.RegisterScene("MainScene", BuildMainScreen);
    // No hero exists until one is stored: the record before that is only its start values.
    Inspect::Register("hero", [] {
        return Store::Current().HasKey("Hero") ? Hero::RecordText() : std::string("null");
    });
    // Front ends word their own hints in the player's language.
    Inspect::Register("language",
                      [] { return nlohmann::ordered_json(Hero::data.language).dump(); });
    // The language is chosen on the first screen, at every start.
    Inspect::Register("languageChosen", [] {
        Scene* scene = Engine::Get().ActiveScene();
        return nlohmann::ordered_json(scene && scene->name != kFirstScene).dump();
    });
    // Every front end's bars follow the one setting the save keeps.
    Inspect::Register("tapToAct", [] { return std::string(TapToAct::On() ? "true" : "false"); });
}
