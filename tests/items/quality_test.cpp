/*
 * Checks how a quality string turns into a colour, a hex code for rich text and a label, and that
 * the static colours carry the right numbers. The first test feeds known and unknown strings to
 * the three switches of ItemStorage, the second compares the colours themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "items/item_storage.h"
#include "items/stuff.h"

namespace {

struct QualityCase {
    std::string quality;
    Color color;
    std::string hex;
    std::string label;
};

// The match is exact, letter case included. An unknown quality gets the colour and hex of "common"
// but a label of its own, "common item" and not "Common item", so the two cannot share one branch.
TEST(QualityTest, ColourHexAndLabelByExactQuality) {
    const QualityCase cases[] = {
        {"common", ItemStorage::commonColor, "#7a9c65", "Common item"},
        {"rare", ItemStorage::rareColor, "#37a49d", "Rare item"},
        {"legend", ItemStorage::legendColor, "#c1599e", "LEGENDARY"},
        {"myth", ItemStorage::mythColor, "#ffd528", "MYTHICAL"},
        // Anything else is common with a small c, the empty value and a capital M included.
        {"", ItemStorage::commonColor, "#7a9c65", "common item"},
        {"Myth", ItemStorage::commonColor, "#7a9c65", "common item"},
        {"epic", ItemStorage::commonColor, "#7a9c65", "common item"},
    };
    for (const QualityCase& one : cases) {
        Stuff item;
        item.quality = one.quality;
        EXPECT_EQ(ItemStorage::SwitchQualityColor(item), one.color) << one.quality;
        EXPECT_EQ(ItemStorage::SwitchQualityColorHex(item), one.hex) << one.quality;
        EXPECT_EQ(ItemStorage::SwitchQualityText(item), one.label) << one.quality;
    }
}

TEST(QualityTest, StaticColoursAreTheBytesOver255WithFullAlpha) {
    // The three fractions are 122, 156 and 101 divided by 255, the same bytes as 7a, 9c and 65 in
    // the hex code above. FLOAT_EQ allows for rounding in the last digits.
    EXPECT_FLOAT_EQ(ItemStorage::commonColor.r, 0.47843137f);
    EXPECT_FLOAT_EQ(ItemStorage::commonColor.g, 0.61176473f);
    EXPECT_FLOAT_EQ(ItemStorage::commonColor.b, 0.39607844f);
    EXPECT_EQ(ItemStorage::rareColor, Color::FromBytes(55, 164, 157));
    EXPECT_EQ(ItemStorage::legendColor, Color::FromBytes(193, 89, 158));
    EXPECT_EQ(ItemStorage::mythColor, Color::FromBytes(255, 213, 40));
    for (const Color& color : {ItemStorage::commonColor, ItemStorage::rareColor,
                               ItemStorage::legendColor, ItemStorage::mythColor}) {
        EXPECT_EQ(color.a, 1.0f);
    }
}

}  // namespace
