#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/alsa/alsa_audio.h"
#include "engine/audio/alsa/clip_stream.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "sound/sound_manager.h"

namespace {

using Steady = std::chrono::steady_clock;

// ALSA's default device made a null sink while it lives.
struct NullDevice {
    NullDevice() {
        std::ofstream(config) << "pcm.!default { type null }\n";
        setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
    }
    ~NullDevice() {
        unsetenv("ALSA_CONFIG_PATH");
        std::filesystem::remove(config);
    }
    std::string config =
        (std::filesystem::temp_directory_path() / "ashen-bench-alsa.conf").string();
};

// The first play of a music track in a run, on a null device: the longest frame from the
// request until the track plays. A frame that waits for a decoder shows here as a stutter.
void BM_FirstMusicPlayLongestFrame(benchmark::State& state) {
    NullDevice null;
    for (auto _ : state) {
        std::string why;
        auto device = AlsaAudioBackend::Open(why);
        if (!device) return state.SkipWithError(("no ALSA device: " + why).c_str());
        AudioBackend::SetCurrent(std::move(device));
        VirtualClock clock;
        double longest = 0;
        {
            Engine engine(clock);
            engine.RegisterScene("Sound", [](Scene& scene) { scene.Add<SoundManager>("Sound"); });
            engine.LoadSceneNow("Sound");
            SoundManager::PlayMusic("Фоновая", true);
            for (int frame = 0; frame < 2000 && !SoundManager::current; ++frame) {
                clock.Advance(1.0 / 60);
                auto begin = Steady::now();
                engine.RunFrame();
                longest =
                    std::max(longest, std::chrono::duration<double>(Steady::now() - begin).count());
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (!SoundManager::current) state.SkipWithError("the track never played");
        }
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
        state.SetIterationTime(longest);
    }
}
BENCHMARK(BM_FirstMusicPlayLongestFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Reading a music track through, a piece at a time, as the output does while it plays: the
// whole track's share of the output thread.
void BM_StreamMusicTrack(benchmark::State& state) {
    const auto file = Assets::Root() / "GameSounds/Music/Фоновая.ogg";
    std::vector<int16_t> piece(4096 * 2);
    for (auto _ : state) {
        ClipStream stream;
        if (!stream.Open(file)) return state.SkipWithError("the track does not open");
        int64_t frames = 0;
        while (int got = stream.Read(piece.data(), 4096))
            frames += got;
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_StreamMusicTrack)->Unit(benchmark::kMillisecond);

}  // namespace
