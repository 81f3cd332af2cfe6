#include "hero/start_scene.h"

#include "engine/engine.h"
#include "engine/platform/open_url.h"
#include "engine/store/store.h"
#include "hero/hero_data.h"
#include "sound/sound_manager.h"
#include "ui/messager.h"

void StartScene::OnStart() {
    SoundManager::PlaySound("Загрузка");
    Store& store = Store::Current();
    if (!store.notice.empty() && messager) {
        messager->SendStandartMessage(Hero::data.Text("Сохранение", "Saved game"), store.notice);
        store.notice.clear();
    }
}

void StartScene::ChangeLanguage(const std::string& l) {
    Hero::data.language = l;
    Engine::Get().LoadScene(Store::Current().HasKey("Hero") ? "MainScene" : "HeroScene");
}

void StartScene::OpenUrl(const std::string& s) {
    ::OpenUrl(s);
}
