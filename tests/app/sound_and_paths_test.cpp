/*
 * Checks how the game finds its sound device and its data folders on a given machine. The sound
 * test reads its results from process-wide state, the current AudioBackend and the recent log
 * lines, so it clears the log before each half. The folder test builds an install tree under a
 * temporary prefix and compares the answer before and after the share folder exists.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "app/data_paths.h"
#include "app/terminal_sound.h"
#include "engine/audio/audio.h"
#include "engine/audio/late_audio_backend.h"
#include "engine/log.h"
#include "tests/engine_services/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(TerminalSoundTest, WithNoDeviceOrNoSoundTheGamePlaysSilentlyAndSaysSoOnce) {
    // SDL takes its audio driver from this variable, so an unknown name makes the opening fail
    // even on a machine with a sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::ClearRecent();
    {
        TerminalSound sound(true);
        // The device opens beside the game; a clip waits for it, then plays on silence.
        auto* late = dynamic_cast<LateAudioBackend*>(&AudioBackend::Current());
        ASSERT_NE(late, nullptr);
        while (!late->Settled())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(late->Prepare(AudioClip{}));
        EXPECT_TRUE(late->Settled());
    }
    // Counted after the block has destroyed the sound object, so a second line logged while
    // closing would fail here too.
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_TRUE(Log::Recent()[0].starts_with("Sound: no audio device (")) << Log::Recent()[0];
    EXPECT_TRUE(Log::Recent()[0].ends_with("; the game plays silently.")) << Log::Recent()[0];

    // Asked for no sound, the device is not even tried.
    Log::ClearRecent();
    {
        TerminalSound sound(false);
        EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioBackend::Current()), nullptr);
    }
    EXPECT_TRUE(Log::Recent().empty());
    unsetenv("SDL_AUDIODRIVER");
}

TEST(DataPathsTest, AnInstalledBinaryUsesTheShareFolderBesideItElseTheSourceTree) {
    // make install's layout and the Debian package's.
    struct Layout {
        const char* bin;
        const char* share;
    };
    for (Layout layout : {Layout{"bin", "share/ashen"}, Layout{"games", "share/games/ashen"}}) {
        TempDir prefix;
        fs::path exe = prefix.path() / layout.bin / "ashen";
        fs::create_directories(exe.parent_path());
        // Neither the share folder nor the binary exists yet, only the folder meant for the
        // binary, so the source tree must answer.
        DataPaths bare = FindDataPaths(exe);
        EXPECT_EQ(bare.content, fs::path(ASHEN_SOURCE_DIR) / "content") << layout.bin;
        EXPECT_EQ(bare.assets, fs::path(ASHEN_SOURCE_DIR) / "assets") << layout.bin;

        // Only content is created, yet assets is expected beside it: finding content decides both
        // paths.
        fs::create_directories(prefix.path() / layout.share / "content");
        DataPaths installed = FindDataPaths(exe);
        EXPECT_EQ(installed.content, prefix.path() / layout.share / "content") << layout.bin;
        EXPECT_EQ(installed.assets, prefix.path() / layout.share / "assets") << layout.bin;
    }
    EXPECT_EQ(FindDataPaths(fs::path()).content, fs::path(ASHEN_SOURCE_DIR) / "content");
}

}  // namespace
