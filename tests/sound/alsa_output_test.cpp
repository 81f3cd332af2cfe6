#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/alsa/alsa_audio.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "screens/screens.h"
#include "sound/sound_manager.h"
#include "tests/engine_services/alsa_file_device.h"
#include "tests/engine_services/temp_dir.h"
#include "tests/engine_services/wav_file.h"
#include "ui/messager.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr int kRate = 22050;  // what the backend opens the device at, 16-bit stereo

// A steady tone of a whole number of cycles, so it loops evenly; amplitude 0 is silence.
void WriteToneWav(const fs::path& file, double amplitude) {
    fs::create_directories(file.parent_path());
    std::vector<int16_t> samples(kRate * 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            std::lround(amplitude * 32767 * std::sin(2 * M_PI * 441.0 * i / kRate)));
    WriteWav(file, kRate, samples);
}

// The real start screen on ALSA's file device: what the mixer plays is written to a file at
// the pace of a sound card, so a moment of the run is a place in the file.
class AlsaOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path sounds = fs::path(ASHEN_SOURCE_DIR) / "assets/GameSounds/Sounds";
        fs::create_directories(root.path() / "GameSounds/Sounds");
        for (const char* name : {"Загрузка.ogg", "Сообщение.ogg"})
            fs::copy_file(sounds / name, root.path() / "GameSounds/Sounds" / name);
        WriteToneWav(root.path() / "GameSounds/Music/Тон.wav", 0.5);
        WriteToneWav(root.path() / "GameSounds/Music/Тишина.wav", 0);
        savedRoot = Assets::Root();
        Assets::SetRoot(root.path());
        std::string why;
        auto device = AlsaAudioBackend::Open(why);
        ASSERT_TRUE(device) << why;
        opened = Steady::now();
        AudioBackend::SetCurrent(std::move(device));
        SoundManager::muteSound = false;
        SoundManager::muteMusic = false;
        engine = std::make_unique<Engine>(clock);
        RegisterScreens(*engine);
    }

    void TearDown() override {
        engine.reset();
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());  // closes the file
        Assets::SetRoot(savedRoot);
    }

    double Now() const { return std::chrono::duration<double>(Steady::now() - opened).count(); }

    // Runs frames about 60 a second, each advancing the game by the real time it took, as a
    // player's game would; a busy machine gets fewer, longer frames, not a slower fade.
    void Run(double seconds) {
        double until = Now() + seconds;
        double last = Now();
        while (Now() < until) {
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
            double now = Now();
            clock.Advance(now - last);
            last = now;
            engine->RunFrame();
        }
    }

    // The loudness of what was written from `from` to `to` seconds after the device opened.
    double Level(const std::vector<int16_t>& out, double from, double to) const {
        size_t begin = static_cast<size_t>(from * kRate) * 2;
        size_t end = std::min(out.size(), static_cast<size_t>(to * kRate) * 2);
        if (begin >= end) return -1;
        double sum = 0;
        for (size_t i = begin; i < end; ++i)
            sum += static_cast<double>(out[i]) * out[i];
        return std::sqrt(sum / static_cast<double>(end - begin)) / 32768;
    }

    std::vector<int16_t> Written() {
        engine.reset();
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
        return device_.Written();
    }

    TempDir root;
    AlsaFileDevice device_{root.path() / "out.raw"};
    fs::path savedRoot;
    VirtualClock clock;
    std::unique_ptr<Engine> engine;
    Steady::time_point opened;
};

TEST_F(AlsaOutputTest, SoundsAreHeardUnlessMutedAndMusicFollowsItsFade) {
    Run(0.3);
    double quietStart = Now();
    engine->LoadSceneNow(kFirstScene);  // the start screen plays "Загрузка"
    double startSound = Now();
    Run(2.6);

    SoundManager::MuteSound(true);
    double mutedPopup = Now();
    FindWithTag<Messager>("Messager")->SendStandartMessage("Title", "Text");
    Run(1.0);
    SoundManager::MuteSound(false);
    double popup = Now();
    FindWithTag<Messager>("Messager")->SendStandartMessage("Title", "Text");
    Run(1.0);

    SoundManager::PlayMusic("Тон", true);
    Run(1.0);
    double fullMusic = Now();
    Run(0.5);
    double fadeStart = Now();
    SoundManager::PlayMusic("Тишина", true);  // the tone fades out under a silent track
    Run(2.0);
    double end = Now();

    std::vector<int16_t> out = Written();
    ASSERT_GE(out.size(), static_cast<size_t>(end * kRate) * 2 * 9 / 10) << "the driver wrote";
    EXPECT_LT(Level(out, 0.05, quietStart), 0.001) << "silent before anything plays";
    EXPECT_GT(Level(out, startSound + 0.3, startSound + 1.8), 0.02) << "the start sound";
    EXPECT_LT(Level(out, mutedPopup + 0.1, mutedPopup + 0.8), 0.001) << "a muted popup";
    EXPECT_GT(Level(out, popup + 0.1, popup + 0.6), 0.02) << "a popup's sound";

    // The fade is found in the written sound itself, so a sound card that runs a little
    // behind the clock does not matter: the tone's level in 50 ms steps from when it played
    // in full.
    std::vector<double> levels;
    for (double at = fullMusic; at + 0.05 <= end; at += 0.05)
        levels.push_back(Level(out, at, at + 0.05));
    ASSERT_GE(levels.size(), 45u);
    double full = levels[0];
    EXPECT_NEAR(full, 0.5 / std::sqrt(2), 0.05) << "the tone at the music volume";
    size_t onset = 0;
    while (onset < levels.size() && levels[onset] > 0.9 * full)
        ++onset;
    ASSERT_LT(onset + 30, levels.size()) << "the tone never faded";
    EXPECT_GT(onset * 0.05, fadeStart - fullMusic - 0.1) << "it faded only once the new track came";
    // lerp by 3 × the frame time: 5 % of the way each 60th of a second, gone below 0.05 in
    // about a second.
    EXPECT_GT(levels[onset + 2], 0.3 * full) << "a fade, not a cut";
    EXPECT_LT(levels[onset + 6], 0.6 * full);
    EXPECT_GT(levels[onset + 6], 0.05 * full);
    for (size_t i = onset + 30; i < levels.size(); ++i)
        EXPECT_LT(levels[i], 0.001) << "the faded track is gone, " << i;
}

// The frame only asks: the decoder works on its own thread and hands the clip over once done.
TEST_F(AlsaOutputTest, ClipsDecodeAwayFromTheFrame) {
    auto& device = static_cast<AlsaAudioBackend&>(AudioBackend::Current());
    fs::path broken = root.path() / "GameSounds/Sounds/Сломанный.ogg";
    std::ofstream(broken) << "not a sound";
    for (const fs::path& file : {root.path() / "GameSounds/Sounds/Загрузка.ogg", broken}) {
        AudioClip clip{"GameSounds/Sounds/x", "x", file, 1};
        EXPECT_FALSE(device.Prepare(clip)) << "the first ask only queues " << file;
        auto until = Steady::now() + std::chrono::seconds(20);
        while (!device.Prepare(clip) && Steady::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(device.Prepare(clip)) << "decoded, or found undecodable, and kept " << file;
        int voice = device.OpenVoice();
        device.SetClip(voice, &clip);
        device.Play(voice);  // an undecodable clip plays nothing, and nothing breaks
        device.CloseVoice(voice);
    }
    AudioClip queued{"GameSounds/Music/Тон", "Тон", root.path() / "GameSounds/Music/Тон.wav", 2};
    device.Prepare(queued);  // closing the device with a decode under way waits for it
}

}  // namespace
