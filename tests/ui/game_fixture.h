#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/store/memory_store.h"
#include "hero/hero_data.h"
#include "hero/lose_tab.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/weapon.h"
#include "screens/screen_services.h"
#include "sound/sound_manager.h"
#include "ui/message.h"
#include "ui/messager.h"

// A screen with the sound manager, the popup service and a hidden defeat panel, a fresh hero
// record, an empty store and sound files for the names the tests play.
class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ashen-game-XXXXXX");
        assetRoot_ = mkdtemp(pattern.data());
        Assets::SetRoot(assetRoot_);
        auto backend = std::make_unique<NullAudioBackend>();
        audio = backend.get();
        AudioBackend::SetCurrent(std::move(backend));
        Store::SetCurrent(std::make_unique<MemoryStore>());
        Log::ClearRecent();
        Random::Seed(7);
        Hero::data = Hero::Data{};
        // The counter is static and would go on from the last test in the process; tests count on
        // the first popup having order -50.
        Message::orderCounter = -50;
        SoundManager::muteMusic = false;
        SoundManager::muteSound = false;
        // The builder runs inside LoadSceneNow, after the state above is in place, and fills in
        // messager and loseTab, which are null until then.
        engine.RegisterScene("Test", [this](Scene& scene) {
            messager = &AddScreenServices(scene);
            loseTab = &scene.Add<LoseTab>("LoseTab");
            loseTab->SetActive(false);
            Hero::data.messager = *messager;
            Hero::data.loseTab = *loseTab;
        });
        engine.LoadSceneNow("Test");
    }

    ~GameFixture() override {
        std::error_code error;
        // With an error code a failed removal is ignored; an exception leaving the destructor
        // would end the process.
        std::filesystem::remove_all(assetRoot_, error);
        Assets::SetRoot(std::filesystem::path(ASHEN_SOURCE_DIR) / "assets");
    }

    // The worn items' fields were set by hand, as no rule sets them: marked changed, so the
    // next tick stores them as every rule's change is stored.
    void WornChanged() {
        Hero::Data& hero = Hero::data;
        for (ItemMain* worn : std::initializer_list<ItemMain*>{
                 hero.weapon.get(), hero.head.get(), hero.body.get(), hero.backpack.get()}) {
            if (worn) worn->MarkChanged();
        }
    }

    // Puts a sound file that plays for `seconds` (0: of no length the loader can tell) where
    // the sound manager looks for name.
    void AddSound(const std::string& folder, const std::string& name, double seconds = 0.5) {
        auto dir = assetRoot_ / "GameSounds" / folder;
        std::filesystem::create_directories(dir);
        std::ofstream file(dir / (name + ".wav"), std::ios::binary);
        if (seconds <= 0) {
            file << "not a wave file";
            return;
        }
        // Writes the lowest byte first, as the WAVE format wants whatever the machine: 1000 is
        // 0x3E8 and goes out as E8 03 00 00.
        auto word = [&](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                file.put(static_cast<char>((value >> (8 * i)) & 0xFF));
        };
        const uint32_t byteRate = 1000;
        file << "RIFF";
        word(36, 4);
        file << "WAVEfmt ";
        word(16, 4);
        word(1, 2);  // PCM, mono, 1000 bytes a second
        word(1, 2);
        word(1000, 4);
        word(byteRate, 4);
        word(1, 2);
        word(8, 2);
        file << "data";
        // 0.5 s gives 500 bytes at 1000 a second. The file ends with this header, so its length is
        // the declared size over the byte rate and no samples follow.
        word(static_cast<uint32_t>(seconds * byteRate), 4);
    }
    void AddSounds(const std::vector<std::string>& names) {
        for (const auto& soundName : names)
            AddSound("Sounds", soundName);
    }

    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            engine.StepTick(clock);
    }

    // The clip names of the voices that started playing since the last call, in order; lets
    // pending loads finish first.
    std::vector<std::string> Played() {
        Ticks(2);
        std::vector<std::string> played;
        for (const auto& event : audio->TakeEvents()) {
            // A play event is matched to a file through its voice, by the last clip event seen for
            // it. The map is a member because a voice may get its clip before one call and start
            // playing in a later one.
            if (event.what == "clip") clips_[event.voice] = event.clip;
            if (event.what == "play") {
                const std::string& path = clips_[event.voice];
                played.push_back(path.substr(path.find_last_of('/') + 1));
            }
        }
        return played;
    }

    // Shown popups (not templates), lowest drawing order first.
    std::vector<Message*> Popups() {
        std::vector<Message*> shown;
        engine.ActiveScene()->ForEach([&](Node& node) {
            auto* popup = dynamic_cast<Message*>(&node);
            if (popup && popup->ActiveInHierarchy() && !popup->IsDestroyRequested())
                shown.push_back(popup);
        });
        // Orders repeat once the counter wraps, and a stable sort keeps popups of equal order as
        // the tree has them.
        std::stable_sort(shown.begin(), shown.end(),
                         [](Message* a, Message* b) { return a->sortingOrder < b->sortingOrder; });
        return shown;
    }
    std::vector<std::string> PopupTitles() {
        std::vector<std::string> titles;
        for (Message* popup : Popups())
            titles.push_back(popup->nameText->text);
        return titles;
    }

    VirtualClock clock;
    Engine engine{clock};
    NullAudioBackend* audio = nullptr;
    Messager* messager = nullptr;
    LoseTab* loseTab = nullptr;

private:
    std::filesystem::path assetRoot_;
    std::map<int, std::string> clips_;
};
