/*
 * Checks the two steps from a colour to what a terminal can show: choosing a colour depth from two
 * strings, a colour count and a flag, and mapping an RGB value to the colour number used at that
 * depth.
 */
#include <gtest/gtest.h>

#include "frontends/terminal/tty/palette.h"

namespace {

TEST(Palette, NearestColourAtEachDepth) {
    struct Case {
        Rgb rgb;
        ColorDepth depth;
        int expected;
    };
    // Direct colour packs the bytes as 0xRRGGBB. In the 256 palette the cube index is 16 + 36r +
    // 6g + b with levels 0 to 5, so orange is 16 + 180 + 18 = 214.
    const Case cases[] = {
        {{0, 255, 0}, ColorDepth::Direct, 0x00FF00},
        {{255, 165, 0}, ColorDepth::Direct, 0xFFA500},
        {{0, 255, 0}, ColorDepth::Palette256, 46},       // lime in the colour cube
        {{255, 0, 0}, ColorDepth::Palette256, 196},      // red
        {{255, 165, 0}, ColorDepth::Palette256, 214},    // orange
        {{128, 128, 128}, ColorDepth::Palette256, 244},  // grey, from the grey ramp
        {{0, 255, 0}, ColorDepth::Basic16, 10},
        {{0, 255, 0}, ColorDepth::Basic8, 2},
        {{255, 0, 0}, ColorDepth::Basic8, 1},
        {{255, 255, 0}, ColorDepth::Basic8, 3},
        {{255, 255, 255}, ColorDepth::Basic8, 7},
        {{128, 128, 128}, ColorDepth::Basic8, 7},  // greys stay grey
        {{128, 128, 128}, ColorDepth::Basic16, 8},
        {{40, 40, 40}, ColorDepth::Basic8, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestColor(c.rgb, c.depth), c.expected)
            << int(c.rgb.r) << "," << int(c.rgb.g) << "," << int(c.rgb.b);
    }
}

TEST(Palette, NoColorAndDumbTerminalsGetNone) {
    EXPECT_EQ(ChooseDepth("1", "xterm-256color", 256, false), ColorDepth::None);
    EXPECT_EQ(ChooseDepth(nullptr, "dumb", 8, false), ColorDepth::None);
    EXPECT_EQ(ChooseDepth(nullptr, nullptr, 8, false), ColorDepth::None);
    // An empty first string leaves colour on just as null does, so here the count of 8 decides.
    EXPECT_EQ(ChooseDepth("", "xterm", 8, false), ColorDepth::Basic8);
    EXPECT_EQ(ChooseDepth(nullptr, "xterm-16color", 16, false), ColorDepth::Basic16);
    EXPECT_EQ(ChooseDepth(nullptr, "xterm-256color", 256, false), ColorDepth::Palette256);
    EXPECT_EQ(ChooseDepth(nullptr, "xterm-direct", 0x1000000, true), ColorDepth::Direct);
    EXPECT_EQ(ChooseDepth(nullptr, "vt100", 0, false), ColorDepth::None);
}

}  // namespace
