/*
 * Maps a 24-bit colour to the number a terminal of a given depth takes, and chooses that depth
 * from the environment and the terminal's report. Small palettes are searched entry by entry; the
 * 256-colour index is computed from a colour cube and a grey ramp, whichever lies closer. There is
 * no state, so a result depends on the arguments alone.
 */
#include "frontends/terminal/tty/palette.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace {

// The usual xterm values of the sixteen basic colours.
constexpr std::array<Rgb, 16> kBasic{{
    {0, 0, 0},
    {205, 0, 0},
    {0, 205, 0},
    {205, 205, 0},
    {0, 0, 238},
    {205, 0, 205},
    {0, 205, 205},
    {229, 229, 229},
    {127, 127, 127},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {92, 92, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// The first gap is 95 and the later ones 40, so NearestLevel has to search instead of dividing.
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

// A squared distance, good for comparing only. Its largest value, 9 * 255 * 255 = 585225, fits an
// int.
int Distance(const Rgb& a, const Rgb& b) {
    int dr = a.r - b.r;
    int dg = a.g - b.g;
    int db = a.b - b.b;
    // Weighted the way the eye weighs them.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

bool IsGrey(const Rgb& rgb) {
    int high = std::max({rgb.r, rgb.g, rgb.b});
    int low = std::min({rgb.r, rgb.g, rgb.b});
    return high - low < 32;
}

int NearestBasic(const Rgb& rgb, size_t count) {
    // A grey stays a grey: by distance alone a mid grey is closer to dark yellow.
    bool grey = IsGrey(rgb);
    // Black is grey itself, so this start holds even if the loop skips the coloured entries. With
    // eight colours {127,127,127} has 0 and 7 to choose from and takes 7.
    int best = 0;
    for (size_t i = 1; i < count; ++i) {
        if (grey && !IsGrey(kBasic[i])) continue;
        if (Distance(rgb, kBasic[i]) < Distance(rgb, kBasic[static_cast<size_t>(best)])) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

int NearestLevel(int value) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        if (std::abs(value - kCubeLevels[static_cast<size_t>(i)]) <
            std::abs(value - kCubeLevels[static_cast<size_t>(best)])) {
            best = i;
        }
    }
    return best;
}

int Nearest256(const Rgb& rgb) {
    int r = NearestLevel(rgb.r);
    int g = NearestLevel(rgb.g);
    int b = NearestLevel(rgb.b);
    Rgb cube{static_cast<uint8_t>(kCubeLevels[static_cast<size_t>(r)]),
             static_cast<uint8_t>(kCubeLevels[static_cast<size_t>(g)]),
             static_cast<uint8_t>(kCubeLevels[static_cast<size_t>(b)])};
    // Pure red has levels 5, 0, 0 and gives 16 + 180 = 196.
    int cubeIndex = 16 + 36 * r + 6 * g + b;
    // The grey ramp: 24 steps from 8 to 238.
    int average = (rgb.r + rgb.g + rgb.b) / 3;
    // An average of 127 gives step 12 and level 128; the clamp keeps near-black and near-white
    // averages on the ramp.
    int step = std::min(23, std::max(0, (average - 3) / 10));
    auto level = static_cast<uint8_t>(8 + 10 * step);
    Rgb grey{level, level, level};
    return Distance(rgb, grey) < Distance(rgb, cube) ? 232 + step : cubeIndex;
}

}  // namespace

int NearestColor(const Rgb& rgb, ColorDepth depth) {
    switch (depth) {
        case ColorDepth::Direct:
            return (rgb.r << 16) | (rgb.g << 8) | rgb.b;
        case ColorDepth::Palette256:
            return Nearest256(rgb);
        case ColorDepth::Basic16:
            return NearestBasic(rgb, 16);
        case ColorDepth::Basic8:
            return NearestBasic(rgb, 8);
        case ColorDepth::None:
            break;
    }
    return -1;
}

// The first matching rule wins: an empty noColor does not count as set, and direct colour outranks
// the colour count.
ColorDepth ChooseDepth(const char* noColor, const char* term, int colors, bool direct) {
    if (noColor && *noColor) return ColorDepth::None;
    if (!term || std::string_view(term) == "dumb") return ColorDepth::None;
    if (direct) return ColorDepth::Direct;
    if (colors >= 256) return ColorDepth::Palette256;
    if (colors >= 16) return ColorDepth::Basic16;
    if (colors >= 8) return ColorDepth::Basic8;
    return ColorDepth::None;
}
