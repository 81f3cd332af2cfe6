/*
 * Plays generated tones through the ALSA backend into a device that writes to a file, then judges
 * the sound by its loudness in chosen stretches of time. A test notes the time, starts or changes
 * a voice, waits until the output has passed the stretch and compares its level with the one
 * expected. The tests run in real time, so the stretches keep some distance from the moments when
 * the sound changes.
 */
#include "engine/audio/alsa/alsa_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>
#include <vector>

#include "engine_services/alsa_file_device.h"
#include "engine_services/temp_dir.h"
#include "engine_services/wav_file.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;
constexpr int kRate = AlsaAudioBackend::kRate;

// A mono tone of `seconds` at `rate`, amplitude 0.5; `length` is what the asset loader would
// have said of it (a long one is streamed).
AudioClip Tone(const fs::path& file, int rate, double seconds, double length) {
    // The real number of samples comes from `seconds`; `length` goes into the clip unchecked, so a
    // short file can pose as a long clip.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<int16_t>(std::lround(0.5 * 32767 * std::sin(2 * M_PI * 441.0 * i / rate)));
    WriteWav(file, static_cast<uint32_t>(rate), samples);
    return AudioClip{file.stem().string(), file.stem().string(), file, length};
}

class AlsaAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        backend = AlsaAudioBackend::Open(why);
        ASSERT_TRUE(backend) << why;
        // Zero for the times used below. It is read just after opening and so matches the file's
        // first sample only roughly.
        opened = Steady::now();
    }

    double Now() const { return std::chrono::duration<double>(Steady::now() - opened).count(); }
    void Wait(double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    // The loudness of the left side of what was written between from and to, in seconds
    // since the device opened.
    double Level(double from, double to) {
        std::vector<int16_t> out = device.Written();
        // Seconds become whole stereo frames first and are doubled afterwards, so the index is
        // even and lands on a left sample.
        size_t begin = static_cast<size_t>(from * kRate) * 2;
        size_t end = std::min(out.size(), static_cast<size_t>(to * kRate) * 2);
        // Marks a stretch in which nothing was written; a real level cannot be negative.
        if (begin >= end) return -1;
        double sum = 0;
        for (size_t i = begin; i < end; i += 2)
            sum += static_cast<double>(out[i]) * out[i];
        // Root mean square over one channel, hence half the number of values, scaled so that full
        // range is 1.
        return std::sqrt(sum / static_cast<double>((end - begin) / 2)) / 32768;
    }
    // Waits until the output has written past `to`, then the level of from..to.
    double LevelOnceWritten(double from, double to) {
        // The extra 0.15 s gives the output time to write the end of the stretch to the file.
        while (Now() < to + 0.15)
            Wait(0.02);
        return Level(from, to);
    }

    // The order of these members matters. The device needs the directory and must have set up
    // ALSA's configuration before SetUp opens the backend; on the way out the backend goes first,
    // while both still exist.
    TempDir dir;
    AlsaFileDevice device{dir.path() / "out.raw"};
    std::unique_ptr<AlsaAudioBackend> backend;
    Steady::time_point opened;
};

// The mean level of a sine is its peak divided by the root of two, here about 0.354.
const double kFull = 0.5 / std::sqrt(2);  // the tone's level at full volume

TEST_F(AlsaAudioTest, VoicesKeepTheirVolumesMutesAndLoops) {
    AudioClip shortTone = Tone(dir.path() / "short.wav", kRate, 0.3, 0.3);
    int once = backend->OpenVoice();
    backend->SetClip(once, &shortTone);
    backend->SetVolume(once, 0.5f);
    double start = Now();
    backend->Play(once);
    EXPECT_NEAR(LevelOnceWritten(start + 0.1, start + 0.25), kFull * 0.5, 0.03) << "half volume";
    // The clip lasts 0.3 s, so a stretch from 0.5 s on is silent unless it repeats. The looping
    // voice below is measured there for the same reason.
    EXPECT_LT(LevelOnceWritten(start + 0.5, start + 0.8), 0.001) << "a clip played once ends";

    int looping = backend->OpenVoice();
    backend->SetLoop(looping, true);
    backend->SetClip(looping, &shortTone);
    start = Now();
    backend->Play(looping);
    EXPECT_NEAR(LevelOnceWritten(start + 0.5, start + 1.0), kFull, 0.03) << "a loop plays on";
    backend->SetListenerVolume(0.25f);
    start = Now();
    EXPECT_NEAR(LevelOnceWritten(start + 0.15, start + 0.4), kFull * 0.25, 0.03) << "listener";
    backend->SetMute(looping, true);
    start = Now();
    EXPECT_LT(LevelOnceWritten(start + 0.15, start + 0.4), 0.001) << "muted";
    // Unmuted before stopping, so that the silence measured next comes from Stop and not from the
    // mute.
    backend->SetMute(looping, false);
    backend->Stop(looping);
    start = Now();
    EXPECT_LT(LevelOnceWritten(start + 0.15, start + 0.4), 0.001) << "stopped";
    backend->CloseVoice(looping);
    backend->CloseVoice(once);
}

// A long clip is read from its file as it plays, loops from its start, and starts over when
// played again; a clip at another rate plays at its own pace.
TEST_F(AlsaAudioTest, LongClipsStreamAndOtherRatesKeepTheirPace) {
    // The file holds 0.4 s but claims 10, which makes the backend stream it without a long file
    // being needed.
    AudioClip streamed = Tone(dir.path() / "long.wav", kRate, 0.4, 10);
    int music = backend->OpenVoice();
    backend->SetLoop(music, true);
    backend->SetClip(music, &streamed);
    EXPECT_TRUE(backend->Prepare(streamed)) << "nothing to decode ahead";
    double start = Now();
    backend->Play(music);
    EXPECT_NEAR(LevelOnceWritten(start + 0.2, start + 1.2), kFull, 0.03) << "streamed in a loop";
    backend->SetLoop(music, false);
    // Played again without a Stop: it starts over and, with the loop off, ends after 0.4 s, before
    // the stretch measured from 0.6 s.
    backend->Play(music);
    start = Now();
    EXPECT_LT(LevelOnceWritten(start + 0.6, start + 0.9), 0.001) << "played once, it ends";
    backend->CloseVoice(music);

    // At one file sample per output sample this would last 1 s and still sound at 0.7 to 0.9 s.
    // The level alone would not show the wrong pace, so the end is checked too.
    AudioClip fast = Tone(dir.path() / "fast.wav", 2 * kRate, 0.5, 0.5);
    int voice = backend->OpenVoice();
    backend->SetClip(voice, &fast);
    start = Now();
    backend->Play(voice);
    EXPECT_NEAR(LevelOnceWritten(start + 0.15, start + 0.4), kFull, 0.03) << "twice the rate";
    EXPECT_LT(LevelOnceWritten(start + 0.7, start + 0.9), 0.001) << "over in half a second";
}

TEST_F(AlsaAudioTest, ManyVoicesMixAndABadFilePlaysNothing) {
    AudioClip quiet = Tone(dir.path() / "quiet.wav", kRate, 2, 2);
    std::vector<int> voices;
    for (int i = 0; i < 40; ++i) {
        voices.push_back(backend->OpenVoice());
        backend->SetClip(voices.back(), &quiet);
        backend->SetVolume(voices.back(), 0.02f);
    }
    double start = Now();
    for (int voice : voices)
        backend->Play(voice);
    // 40 voices at 0.02 make 0.8 of full level, about 0.283. They add up like this only when in
    // step, so they are all set up first and then started together.
    EXPECT_NEAR(LevelOnceWritten(start + 0.2, start + 0.5), kFull * 0.8, 0.03)
        << "40 voices add up";
    for (int voice : voices)
        backend->CloseVoice(voice);

    std::ofstream(dir.path() / "bad.ogg") << "not a sound";
    AudioClip bad{"bad", "bad", dir.path() / "bad.ogg", 0};
    auto until = Steady::now() + std::chrono::seconds(20);
    // Prepare is false while the decoding is under way, so it is asked again for up to 20 s. True
    // means there is nothing left to wait for, even when the clip cannot be played.
    while (!backend->Prepare(bad) && Steady::now() < until)
        Wait(0.002);
    EXPECT_TRUE(backend->Prepare(bad)) << "found undecodable, and kept so";
    int voice = backend->OpenVoice();
    backend->SetClip(voice, &bad);
    start = Now();
    backend->Play(voice);
    EXPECT_LT(LevelOnceWritten(start + 0.1, start + 0.3), 0.001);
}

// Stands outside the fixture, whose device would point ALSA at a working configuration.
TEST(AlsaAudioOpenTest, NoDeviceSaysWhy) {
    TempDir dir;
    // A configuration that defines no devices, so there is no default one to open.
    std::ofstream(dir.path() / "empty.conf") << "\n";
    setenv("ALSA_CONFIG_PATH", (dir.path() / "empty.conf").c_str(), 1);
    std::string why;
    EXPECT_EQ(AlsaAudioBackend::Open(why), nullptr);
    EXPECT_FALSE(why.empty());
    // The environment belongs to the whole process, so a later test would otherwise inherit the
    // empty configuration.
    unsetenv("ALSA_CONFIG_PATH");
}

}  // namespace
