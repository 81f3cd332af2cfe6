/*
 * Runs the SDL audio backend against the real mixer and looks at the mixer's own channels to see
 * what its voices did. SDL's disk driver writes the sound to a file in the temporary folder, so no
 * sound device is needed. The tests follow how voices are given channels, how a channel passes to
 * another voice once its clip has ended, and how clip lengths are found while the mixer is open.
 * Clips play in real time, hence the sleeps.
 */
#include "engine/audio/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine_services/temp_dir.h"
#include "engine_services/wav_file.h"

namespace {

namespace fs = std::filesystem;

// A silent 16-bit mono WAV file of the given length.
AudioClip SilentClip(const fs::path& file, double seconds) {
    const uint32_t rate = 22050;
    // The samples are value-initialized to zero, which is silence. The count is truncated: 0.05 s
    // gives 1102 samples, not 1102.5.
    WriteWav(file, rate, std::vector<int16_t>(static_cast<size_t>(seconds * rate)));
    return AudioClip{file.filename().string(), file.stem().string(), file, seconds};
}

// A silent 16-bit mono AIFF file at 22050 Hz: a format the mixer decodes but whose length
// no header reader of ours knows.
void WriteAiff(const fs::path& file, uint32_t frames) {
    std::ofstream out(file, std::ios::binary);
    // AIFF stores its numbers highest byte first, the reverse of WAV.
    auto big = [&](uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out << "FORM";
    // Everything after this field: 4 bytes for "AIFF", 26 for the COMM chunk with its header, 16
    // for the SSND header, offset and block size, then two bytes a frame. 11025 frames make 22096.
    big(4 + 26 + 16 + frames * 2, 4);
    out << "AIFFCOMM";
    big(18, 4);
    big(1, 2);  // channels
    big(frames, 4);
    big(16, 2);      // bits
    big(0x400D, 2);  // 22050 as an 80-bit float: exponent, then the mantissa
    // 22050 takes 15 bits, so shifting by 49 puts its top bit at bit 63, where this format keeps
    // the leading 1. The matching exponent is 14 plus the bias 16383, which is 0x400D.
    big(uint64_t{22050} << 49, 8);
    out << "SSND";
    big(8 + frames * 2, 4);
    big(0, 8);
    out << std::string(frames * 2, '\0');
}

// The mixer channel playing now, or -1 (the test plays one voice at a time).
int PlayingChannel() {
    // Passing -1 returns the number of channels without changing it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel)) return channel;
    }
    return -1;
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads both variables when the audio device is opened, so they have to be set before
        // Open.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir.path() / "out.raw").c_str(), 1);
        std::string why;
        backend = SdlAudioBackend::Open(why);
        ASSERT_TRUE(backend) << why;
    }
    void TearDown() override {
        // Closes the backend while the folder holding its output file still exists. Harmless if
        // the test has already reset it.
        backend.reset();
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    TempDir dir;
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioTest, VoicesKeepToTheirOwnChannelsVolumesAndLoops) {
    AudioClip shortClip = SilentClip(dir.path() / "short.wav", 0.05);
    AudioClip longClip = SilentClip(dir.path() / "long.wav", 2);

    int first = backend->OpenVoice();
    backend->SetClip(first, &shortClip);
    backend->SetVolume(first, 0.5f);
    backend->Play(first);
    int channel = PlayingChannel();
    ASSERT_GE(channel, 0);
    // Half of MIX_MAX_VOLUME, which is 128; the -1 only queries.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);
    backend->SetMute(first, true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    // Far longer than the 50 ms clip, to leave room for the audio buffers to drain.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(PlayingChannel(), -1) << "a clip played once ends";

    // The ended voice's channel goes to the next voice; the first one no longer reaches it.
    int second = backend->OpenVoice();
    backend->SetClip(second, &longClip);
    backend->Play(second);
    ASSERT_EQ(PlayingChannel(), channel);
    // The channel was last left muted at 0, so this shows that a new voice sets its own volume and
    // does not inherit the old one.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    // The first voice still exists, but its channel now belongs to the second, so neither call may
    // touch it.
    backend->SetVolume(first, 0);
    backend->Stop(first);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
    EXPECT_TRUE(Mix_Playing(channel));
    backend->CloseVoice(second);
    EXPECT_EQ(PlayingChannel(), -1) << "closing a voice stops it";

    int looping = backend->OpenVoice();
    backend->SetLoop(looping, true);
    backend->SetClip(looping, &shortClip);
    backend->Play(looping);
    // Six times the clip's length, so only a loop can still be playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_NE(PlayingChannel(), -1) << "a looping clip plays on";
    backend->CloseVoice(looping);

    backend->SetListenerVolume(0.25f);
    EXPECT_EQ(Mix_MasterVolume(-1), 32);
}

TEST_F(SdlAudioTest, ClipsOfEveryFormatTheMixerReadsHaveTheirLength) {
    WriteAiff(dir.path() / "half.aiff", 11025);
    SilentClip(dir.path() / "wave.wav", 0.25);
    fs::path savedRoot = Assets::Root();
    Assets::SetRoot(dir.path());
    // A single pump completes the request. -1 stands for no clip at all, which keeps it apart from
    // 0, a clip whose length is unknown.
    auto lengthOf = [](const std::string& path) {
        auto request = Assets::RequestClip(path);
        Assets::PumpRequests();
        return request->Clip() ? request->Clip()->length : -1;
    };
    EXPECT_NEAR(lengthOf("half"), 0.5, 1e-3);
    EXPECT_NEAR(lengthOf("wave"), 0.25, 1e-3);
    backend.reset();
    // The clip is still found, so the result is 0 and not -1.
    EXPECT_EQ(lengthOf("half"), 0) << "without the mixer only headers tell";
    Assets::SetRoot(savedRoot);
}

TEST_F(SdlAudioTest, MoreVoicesThanChannelsAllPlayAndABadFilePlaysNothing) {
    AudioClip clip = SilentClip(dir.path() / "long.wav", 2);
    std::vector<int> voices;
    // SDL_mixer starts with 8 channels by default, so playing 40 voices at once takes many more.
    // The 2 s clip keeps the first voice sounding until the count below.
    for (int i = 0; i < 40; ++i) {
        voices.push_back(backend->OpenVoice());
        backend->SetClip(voices.back(), &clip);
        backend->Play(voices.back());
    }
    int playing = 0;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        playing += Mix_Playing(channel) ? 1 : 0;
    EXPECT_EQ(playing, 40);
    // All must be closed before the bad file is tried, or PlayingChannel would report one of them.
    for (int voice : voices)
        backend->CloseVoice(voice);

    std::ofstream(dir.path() / "bad.ogg") << "not a sound";
    AudioClip bad{"bad", "bad", dir.path() / "bad.ogg", 0};
    int voice = backend->OpenVoice();
    backend->SetClip(voice, &bad);
    backend->Play(voice);
    EXPECT_EQ(PlayingChannel(), -1);
    backend->CloseVoice(voice);
}

}  // namespace
