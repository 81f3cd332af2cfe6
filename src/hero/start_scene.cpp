/*
 * Runs the first screen: start-up shows any pending store notice, then the language choice picks
 * the next scene by whether a hero is stored.
 */
#include "hero/start_scene.h"

#include "engine/engine.h"
#include "engine/store/store.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "items/item_templates.h"
#include "sound/sound_manager.h"
#include "ui/game_page.h"
#include "ui/messager.h"
#include "ui/tap_to_act.h"

void StartScene::OnStart() {
    SoundManager::PlaySound("Загрузка");
    Store& store = Store::Current();
    TapToAct::CheckStored();
    if (!store.notice.empty() && messager) {
        // Shown before a language is chosen, so every word of it is in both.
        Message& shown = messager->SendStandartMessage("Сохранение / Saved game", store.notice);
        if (auto* close = shown.Find<Label>("Close/Label")) close->SetText("Закрыть / Close");
        // Cleared only once shown, so without a messager the notice stays pending.
        store.notice.clear();
    }
}

void StartScene::ChangeLanguage(const std::string& l) {
    // The language is not among the record's stored fields, so reading the stored hero later
    // leaves this choice standing.
    Hero::data.language = l;
    ItemTemplates::Current().StartRun();
    Engine::Get().LoadScene(Store::Current().HasKey("Hero") ? "MainScene" : "HeroScene");
}

void StartScene::OpenUrl(const std::string& s) {
    OpenGamePage(s);
}
