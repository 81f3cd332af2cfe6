#include <gtest/gtest.h>

#include <set>

#include "content/asset_catalogue.h"
#include "content/content.h"
#include "engine/assets/assets.h"
#include "frontends/terminal/draw/icons.h"
#include "items/item_main.h"
#include "items/item_templates.h"

namespace {

// With the generated pictures in place every item shows its kind's glyph, never the
// missing-picture mark, and every portrait a look of its own, so there is something to choose.
TEST(ItemIconsTest, EveryItemOfTheContentShowsItsKindsGlyph) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
    Assets::SetRoot(std::filesystem::path(ASHEN_SOURCE_DIR) / "assets");
    const std::map<std::string, std::string> glyphs = {
        {"wepn", "[†]"}, {"head", "[∩]"},  {"body", "[Ж]"},
        {"bag", "[Ѳ]"},  {"stuff", "[¤]"}, {"cons", "[♥]"},
    };
    std::set<std::string> portraits;
    int portraitCount = 0;
    for (const content::NeededAsset& asset :
         content::NeededAssets(ASHEN_CONTENT_DIR, ItemTemplates::Current())) {
        Picture picture = Assets::LoadPicture(asset.path);
        if (asset.kind == content::AssetKind::ItemPicture) {
            EXPECT_EQ(IconFor(picture, Color{}).text, glyphs.at(asset.item->types)) << asset.path;
        } else if (asset.kind == content::AssetKind::Portrait) {
            Icon icon = IconFor(picture, Color{});
            EXPECT_NE(icon.text, "[?]") << asset.path;
            portraits.insert(icon.text);
            ++portraitCount;
        }
    }
    EXPECT_EQ(portraitCount, 6);
    EXPECT_EQ(portraits.size(), 6u) << "two portraits look the same in the terminal";
}

}  // namespace
