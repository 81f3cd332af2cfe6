#include "engine/assets/asset_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/clip_length.h"
#include "sound/sound_manager.h"
#include "tests/engine_services/temp_dir.h"
#include "tests/ui/game_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGameSounds = fs::path(ASHEN_SOURCE_DIR) / "assets/GameSounds";

TEST(AssetIndexTest, ListsEveryFileInNameOrderWithEachSoundsLength) {
    TempDir dir;
    fs::create_directories(dir.path() / "GameSounds/Sounds");
    fs::create_directories(dir.path() / "Image/Оружие");
    fs::copy_file(kGameSounds / "Sounds/Радиация.ogg",
                  dir.path() / "GameSounds/Sounds/Радиация.ogg");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // index is written.
    std::ofstream(dir.path() / "Image/Оружие/Нож.svg") << "<svg/>";
    std::vector<std::string> problems;
    std::string index = WriteAssetIndex(dir.path(), problems);
    EXPECT_EQ(index, "GameSounds/Sounds/Радиация.ogg\t1600\nImage/Оружие/Нож.svg\t0\n");
    EXPECT_TRUE(problems.empty());
    std::vector<AssetIndexEntry> entries = ReadAssetIndex(index);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].file, "GameSounds/Sounds/Радиация.ogg");
    EXPECT_DOUBLE_EQ(entries[0].seconds, 1.6);
    EXPECT_EQ(entries[1].seconds, 0);

    // A name that cannot stand on a line of the index is told, not written.
    std::ofstream(dir.path() / "Image/two\tparts.svg") << "<svg/>";
    index = WriteAssetIndex(dir.path(), problems);
    EXPECT_EQ(index.find("two"), std::string::npos);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("a tab or a line break"), std::string::npos) << problems[0];

    // The game's own sounds, every one with a length, as the desktop's decoder counts it.
    problems.clear();
    for (const AssetIndexEntry& entry : ReadAssetIndex(WriteAssetIndex(kGameSounds, problems))) {
        EXPECT_GT(entry.seconds, 0) << entry.file;
        // Lengths are stored in whole milliseconds, so half of one is the most that rounding can
        // add or take off.
        EXPECT_NEAR(entry.seconds, ClipSeconds(kGameSounds / entry.file), 0.0005) << entry.file;
    }
    EXPECT_TRUE(problems.empty());
}

TEST(AssetIndexTest, SkipsLinesThatAreNotEntries) {
    // Skipped in turn are a line without a tab, one without a name, lengths that are a word,
    // negative, not whole or empty, and an empty line. A line is split at its last tab, so the
    // name with a tab in it is kept and 2500 reads as 2.5 s.
    std::vector<AssetIndexEntry> entries = ReadAssetIndex(
        "no tab\n\t250\nSounds/A.ogg\tlong\nSounds/B.ogg\t-5\nSounds/C.ogg\t1.5\nSounds/D.ogg\t\n"
        "\nSounds/Tab\tin name.ogg\t2500\nSounds/E.ogg\t250");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].file, "Sounds/Tab\tin name.ogg");
    EXPECT_DOUBLE_EQ(entries[0].seconds, 2.5);
    EXPECT_EQ(entries[1].file, "Sounds/E.ogg") << "the last line needs no line break";
    EXPECT_DOUBLE_EQ(entries[1].seconds, 0.25);
}

// The web build has stand-in files only, whose contents it never reads: the lengths come from
// the index, so a sound's voice ends with its clip there too.
class StandInAssetsTest : public GameFixture {
protected:
    // The reader belongs to the whole process and would otherwise stay in place for later tests.
    ~StandInAssetsTest() override { Assets::SetLengthReader(nullptr); }
};

// The page hands the index over in parts: a later part keeps what the ones before gave.
TEST_F(StandInAssetsTest, ASoundsVoiceEndsAfterTheLengthTheIndexGives) {
    StandInForAssets(ReadAssetIndex("GameSounds/Sounds/Монетки.ogg\t500\n"));
    StandInForAssets(ReadAssetIndex("Image/Шлем/Каска.svg\t0\n"));
    EXPECT_TRUE(fs::is_regular_file(Assets::Root() / "GameSounds/Sounds/Монетки.ogg"));
    EXPECT_EQ(fs::file_size(Assets::Root() / "GameSounds/Sounds/Монетки.ogg"), 0u);
    EXPECT_TRUE(Assets::LoadPicture("Image/Шлем/Каска").found);

    SoundManager::PlaySound("Монетки");
    Ticks(1);
    auto* voice = SoundManager::_instance->Find<AudioSource>("Sound: Монетки");
    ASSERT_NE(voice, nullptr);
    EXPECT_DOUBLE_EQ(voice->Clip()->length, 0.5);
    Ticks(24);
    EXPECT_NE(SoundManager::_instance->Find("Sound: Монетки"), nullptr);
    Ticks(1);
    EXPECT_EQ(SoundManager::_instance->Find("Sound: Монетки"), nullptr) << "ended after 0.5 s";
}

}  // namespace
