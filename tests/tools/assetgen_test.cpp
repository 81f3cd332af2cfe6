/*
 * Runs the asset generator as a separate process and checks the folder it writes: a second run
 * must give the same bytes, the files must be those the content needs and the repository holds,
 * and the sounds must decode to audible samples. The suite generates once into a shared temporary
 * folder, which the tests only read; the test for repeatable output makes a second folder of its
 * own. Folders are compared as maps from relative path to contents.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "content/asset_catalogue.h"
#include "content/asset_check.h"
#include "content/content.h"
#include "items/item_templates.h"
#include "tests/engine_services/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using content::AssetKind;

// A file that cannot be opened gives an empty string, not a failure.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under root by its path under root.
std::map<std::string, std::string> Files(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Paths are made relative and written with forward slashes, so the same file has the same
        // key whichever root it was found under.
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(root).generic_string()] = Bytes(entry.path());
    }
    return files;
}

void Generate(const fs::path& out) {
    std::string command = "'" + std::string(ASHEN_ASSETGEN) + "' --content '" + ASHEN_CONTENT_DIR +
                          "' --out '" + out.string() + "' >/dev/null";
    // Only standard output is discarded, so the generator's error messages still show. A failed
    // assertion leaves this helper but not its caller.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The decoded samples of an Ogg Vorbis file, mono, -1..1.
std::vector<float> Decode(const fs::path& file) {
    OggVorbis_File vorbis;
    std::vector<float> samples;
    // An unreadable file gives no samples, which the caller's size check then reports.
    if (ov_fopen(file.c_str(), &vorbis) != 0) return samples;
    float** channels = nullptr;
    int section = 0;
    long read;
    // The call returns 0 at the end and a negative number on an error, so either one ends the loop
    // with what was decoded so far. The buffer belongs to the library, so the samples are copied
    // out before the next read.
    while ((read = ov_read_float(&vorbis, &channels, 4096, &section)) > 0)
        samples.insert(samples.end(), channels[0], channels[0] + read);
    ov_clear(&vorbis);
    return samples;
}

class AssetGeneratorTest : public ::testing::Test {
protected:
    // Static, because a new fixture object is built for each test while the generated folder has
    // to outlive them all until the suite is torn down.
    static void SetUpTestSuite() {
        first_ = new TempDir;
        Generate(first_->path());
    }
    static void TearDownTestSuite() { delete first_; }
    static TempDir* first_;
};
TempDir* AssetGeneratorTest::first_ = nullptr;

TEST_F(AssetGeneratorTest, TwoRunsMakeTheSameBytes) {
    TempDir second;
    Generate(second.path());
    std::map<std::string, std::string> a = Files(first_->path()), b = Files(second.path());
    // With equal counts, finding each path of one map in the other proves that both hold the same
    // set.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [path, bytes] : a)
        EXPECT_TRUE(b.contains(path) && b[path] == bytes) << path << " differs between runs";
}

// Pictures are plain text and must be what the committed folder holds; encoded sound may
// differ in its last bits on another machine's maths library, so only its names are held.
TEST_F(AssetGeneratorTest, MakesExactlyWhatTheGameNamesAndWhatIsCommitted) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
    content::CheckAssets(ASHEN_CONTENT_DIR, ItemTemplates::Current(), {first_->path()}, problems);
    EXPECT_EQ(problems, std::vector<std::string>{});

    std::map<std::string, std::string> made = Files(first_->path());
    std::map<std::string, std::string> committed = Files(fs::path(ASHEN_SOURCE_DIR) / "assets");
    for (const auto& [path, bytes] : made) {
        auto found = committed.find(path);
        if (found == committed.end()) {
            ADD_FAILURE() << path << " is not committed: run make assets";
        } else if (path.ends_with(".svg")) {
            EXPECT_EQ(found->second, bytes) << path << " is stale: run make assets";
        }
    }
    // The loop above catches made files that are not committed; the counts catch the opposite
    // case, a leftover in the committed folder.
    EXPECT_EQ(made.size(), committed.size()) << "assets/ holds files the generator does not make";
    size_t bytes = 0;
    for (const auto& [path, file] : committed)
        bytes += file.size();
    EXPECT_LT(bytes, 4u << 20) << "assets/ must stay under 4 MB";
}

TEST_F(AssetGeneratorTest, SoundsAreHeardAndLoopsRunLongAndJoinWithoutAClick) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
    for (const content::NeededAsset& asset :
         content::NeededAssets(ASHEN_CONTENT_DIR, ItemTemplates::Current())) {
        if (asset.kind != AssetKind::Sound && asset.kind != AssetKind::Music &&
            asset.kind != AssetKind::RadioLoop)
            continue;
        std::vector<float> samples = Decode(first_->path() / (asset.path + ".ogg"));
        // Also guards what follows: front, back and the divisions by the size and the size less
        // one need at least two samples.
        ASSERT_GT(samples.size(), 1000u) << asset.path;
        double energy = 0, steps = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            energy += samples[i] * samples[i];
            if (i) steps += std::pow(samples[i] - samples[i - 1], 2);
        }
        double rms = std::sqrt(energy / static_cast<double>(samples.size()));
        EXPECT_GT(rms, 0.02) << asset.path << " is too quiet";
        // Single sounds need only be loud enough; music and radio loops go on to the join check,
        // and music alone has a least length.
        if (asset.kind == AssetKind::Sound) continue;
        // Lengths are worked out at 22050 samples a second, so 60 seconds of music means at least
        // 1,323,000 samples.
        double seconds = static_cast<double>(samples.size()) / 22050;
        if (asset.kind == AssetKind::Music) {
            EXPECT_GE(seconds, 60) << asset.path;
        }
        // The step from the last sample back to the first is no bigger than a typical step
        // inside the loop.
        double typical = std::sqrt(steps / static_cast<double>(samples.size() - 1));
        // Typical is the root mean square step, and the join may be up to three times that: with
        // 0.01 inside the loop, the jump must stay under 0.03.
        EXPECT_LT(std::fabs(samples.front() - samples.back()), 3 * typical) << asset.path;
    }
}

}  // namespace
