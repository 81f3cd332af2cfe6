/*
 * Measures how long music takes to start on SDL's dummy audio device, and what decoding a track
 * costs by itself. The first benchmark opens a new device and engine in each iteration and reports
 * a time it takes itself; the second keeps one decoder and lets the library time the loop. Both
 * set SDL_AUDIODRIVER before opening the device, because SDL reads it then.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "engine/assets/assets.h"
#include "engine/audio/sdl_audio.h"
#include "engine/audio/sdl_chunk_decoder.h"
#include "engine/audio/sdl_library.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "sound/sound_manager.h"

namespace {

using Steady = std::chrono::steady_clock;

// The first play of a music track in a run, on SDL's dummy device: the longest frame from the
// request until the track plays. A frame that waits for the decoder shows here as a stutter.
void BM_FirstMusicPlayLongestFrame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        std::string why;
        auto device = SdlAudioBackend::Open(why);
        if (!device) return state.SkipWithError(("no SDL device: " + why).c_str());
        AudioBackend::SetCurrent(std::move(device));
        VirtualClock clock;
        double longest = 0;
        {
            // The inner block destroys the engine and its scene before the backend they play
            // through is replaced.
            Engine engine(clock);
            engine.RegisterScene("Sound", [](Scene& scene) { scene.Add<SoundManager>("Sound"); });
            engine.LoadSceneNow("Sound");
            SoundManager::PlayMusic("Фоновая", true);
            // Stops after 2000 frames, about 33 seconds of virtual time, so a track that never
            // starts cannot hang the run.
            for (int frame = 0; frame < 2000 && !SoundManager::current; ++frame) {
                clock.Advance(1.0 / 60);
                auto begin = Steady::now();
                engine.RunFrame();
                longest =
                    std::max(longest, std::chrono::duration<double>(Steady::now() - begin).count());
                // The virtual clock moves without real time passing, so this pause lets other
                // threads work. It lies outside the timed span.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (!SoundManager::current) state.SkipWithError("the track never played");
        }
        AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>());
        state.SetIterationTime(longest);
    }
    unsetenv("SDL_AUDIODRIVER");
}
// The count is fixed because the reported times are tiny: the library would otherwise repeat the
// slow set-up until they added up to its minimum.
BENCHMARK(BM_FirstMusicPlayLongestFrame)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Decoding a music track whole: what the first play's frame used to wait for.
void BM_DecodeMusicTrack(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    auto device = SdlAudioBackend::Open(why);
    if (!device) return state.SkipWithError(("no SDL device: " + why).c_str());
    std::string missing;
    const SdlLibrary& sdl = *SdlLibrary::Load(missing);
    SdlChunkDecoder decoder(sdl);
    std::string file = (Assets::Root() / "GameSounds/Music/Фоновая.ogg").string();
    for (auto _ : state) {
        Mix_Chunk* chunk = decoder.DecodeNow(file);
        if (!chunk) return state.SkipWithError("the track does not decode");
        // Freed in each iteration, or decoded tracks would pile up in memory.
        sdl.FreeChunk(chunk);
    }
    device.reset();
    unsetenv("SDL_AUDIODRIVER");
}
BENCHMARK(BM_DecodeMusicTrack)->Unit(benchmark::kMillisecond);

}  // namespace
