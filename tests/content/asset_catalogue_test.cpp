/*
 * Holds the asset catalogue against the three things it must agree with: the sound names written
 * in the sources, the paths the game's own classes build, and the files in the assets folder.
 * NeededAssets derives its list from the content folder and the current item templates, and
 * CheckAssets turns differences into problem lines. The fixture tests cover the catalogue, and the
 * last test damages a copy of the assets to see what is reported.
 */
#include "content/asset_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "content/asset_check.h"
#include "items/item_templates.h"
#include "tests/engine_services/temp_dir.h"
#include "tests/items/item_fixture.h"

namespace {

namespace fs = std::filesystem;
using content::AssetKind;

const fs::path kSource = ASHEN_SOURCE_DIR;

std::vector<content::NeededAsset> Needed() {
    return content::NeededAssets(ASHEN_CONTENT_DIR, ItemTemplates::Current());
}

class AssetCatalogueTest : public ItemFixture {};

// A rule that plays a name the table lacks would ship without its sound.
TEST_F(AssetCatalogueTest, EveryNameTheRulesPlayIsInTheTable) {
    std::set<std::string> table;
    for (const content::NamedAsset& sound : content::RuleSounds())
        table.insert(sound.name);
    // Group 2 is the name: PlaySound("Кнопка0" gives Кнопка0. A call whose first argument is not a
    // string literal does not match and goes unchecked.
    const std::regex call(R"((PlaySound|PlayMusic)\("([^"]+)\")");
    int calls = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string source = text.str();
        // The iterator points into source and call, so both must outlive the loop; iterating over
        // a temporary text.str() would leave it dangling.
        for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it) {
            ++calls;
            EXPECT_TRUE(table.contains((*it)[2].str()))
                << entry.path() << " plays \"" << (*it)[2] << "\", which the table lacks";
        }
    }
    // Without this the test would also pass if the folder or the pattern were wrong and nothing
    // was scanned.
    EXPECT_GT(calls, 10) << "the source scan found the rules' calls";
}

TEST_F(AssetCatalogueTest, FoldersAreTheOnesTheGameLooksIn) {
    SoundManager manager;
    EXPECT_EQ(content::FolderOf(AssetKind::Sound), manager.mainFolder + "/" + manager.soundFolder);
    EXPECT_EQ(content::FolderOf(AssetKind::Music), manager.mainFolder + "/" + manager.musicFolder);
    EXPECT_EQ(content::FolderOf(AssetKind::Portrait) + "/" + Hero::data.player_skin,
              "Image/Персонажи/Герой0");
    // Each item's copy loads its picture from exactly the path the catalogue names.
    int pictures = 0;
    // The kind tags seen among the pictures; six of them show that no kind of item was left out of
    // the catalogue.
    std::set<std::string> kinds;
    for (const content::NeededAsset& asset : Needed()) {
        if (asset.kind != AssetKind::ItemPicture) continue;
        ++pictures;
        kinds.insert(asset.item->types);
        // Goes through the game's own way of making an item, so the sprite path is the one used in
        // play and not a second copy of the catalogue's rule.
        ItemMain& copy = Instantiate(*asset.item, &inventory());
        EXPECT_EQ(copy.sprite.path, asset.path);
    }
    EXPECT_EQ(kinds.size(), 6u);
    // A lower bound, so new items can be added without touching the test.
    EXPECT_GT(pictures, 70);
}

TEST_F(AssetCatalogueTest, EachPathOnceAndConsumableSoundsIncluded) {
    std::vector<content::NeededAsset> needed = Needed();
    std::set<std::string> paths;
    // insert answers false in second when the path is already there, for instance when two items
    // share a sound and it was listed twice.
    for (const content::NeededAsset& asset : needed)
        EXPECT_TRUE(paths.insert(asset.path).second) << asset.path << " twice";
    // Samples from the sound, music, radio, portrait and item picture folders. The paths carry no
    // extension.
    for (const char* path :
         {"GameSounds/Sounds/Бинт", "GameSounds/Sounds/Таблетки", "GameSounds/Music/Фоновая",
          "GameSounds/Radio/Помехи", "Image/Персонажи/Герой5", "Image/Расходники/Сухпаек"})
        EXPECT_TRUE(paths.contains(path)) << path;
}

TEST(AssetCheckTest, NamesEveryMissingAndEveryUnusedFileByPath) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
    const ItemTemplates& items = ItemTemplates::Current();
    // The same problems list serves both checks. It must be empty here, or the exact comparison at
    // the end would see old lines too.
    content::CheckAssets(ASHEN_CONTENT_DIR, items, {kSource / "assets"}, problems);
    EXPECT_EQ(problems, std::vector<std::string>{}) << "the committed assets are whole";

    // The damage is done to a copy, so the committed assets stay whole.
    TempDir root;
    fs::copy(kSource / "assets", root.path(), fs::copy_options::recursive);
    fs::remove(root.path() / "GameSounds/Sounds/Сообщение.ogg");
    fs::remove(root.path() / "Image/Рюкзаки/Школьный ранец.svg");
    std::ofstream(root.path() / "GameSounds/Sounds/Старый.ogg") << "x";
    std::ofstream(root.path() / "stray.txt") << "x";
    // Any extension serves, as for the game's own lookup.
    fs::rename(root.path() / "GameSounds/Sounds/Кнопка0.ogg",
               root.path() / "GameSounds/Sounds/Кнопка0.wav");
    // Five changes were made but four problems are expected, since the sound renamed to .wav still
    // counts as present.
    content::CheckAssets(ASHEN_CONTENT_DIR, items, {root.path()}, problems);
    const std::string base = root.path().string() + "/";
    // The whole list is compared, so order matters: missing assets come first, then unused files.
    // A missing asset is named without an extension because any would serve, an unused file by its
    // full name.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            base + "GameSounds/Sounds/Сообщение: (asset): missing, named by "
                                   "rules: every standard popup",
                            base + "Image/Рюкзаки/Школьный ранец: (asset): missing, named by "
                                   "backpacks.json: Школьный ранец",
                            base + "GameSounds/Sounds/Старый.ogg: (asset): not used by the game",
                            base + "stray.txt: (asset): not used by the game",
                        }));
}

}  // namespace
