#include "frontends/terminal/draw/icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

struct FolderIcon {
    std::string_view folder;  // the path segment after "Image/"
    std::string_view glyph;
    Rgb color;
};

// Single-width glyphs only, so every terminal lines them up.
constexpr std::array kFolderIcons{
    FolderIcon{"Оружие", "†", {200, 200, 210}},      // weapons
    FolderIcon{"Шлем", "∩", {170, 190, 150}},        // helmets
    FolderIcon{"Броня", "Ж", {160, 170, 130}},       // body armour
    FolderIcon{"Рюкзаки", "Ѳ", {190, 150, 100}},     // backpacks
    FolderIcon{"Стафф", "¤", {180, 180, 180}},       // materials
    FolderIcon{"Расходники", "♥", {230, 120, 120}},  // consumables
    FolderIcon{"Персонажи", "☺", {230, 200, 160}},   // portraits
};

// Portraits differ from each other by glyph and colour, so there is something to choose
// between; a portrait is given its look by the number its name ends with.
constexpr std::array kPortraitIcons{
    FolderIcon{"", "☺", {230, 200, 160}}, FolderIcon{"", "☻", {200, 140, 90}},
    FolderIcon{"", "♀", {230, 150, 190}}, FolderIcon{"", "♂", {120, 170, 230}},
    FolderIcon{"", "Ӧ", {150, 210, 140}}, FolderIcon{"", "Ø", {210, 210, 120}},
};

const FolderIcon& PortraitIcon(std::string_view path) {
    std::string_view name = path.substr(path.rfind('/') + 1);
    size_t digits = name.find_last_not_of("0123456789") + 1;
    size_t number = 0;
    if (digits < name.size()) {
        for (char digit : name.substr(digits))
            number = number * 10 + static_cast<size_t>(digit - '0');
    } else {
        for (unsigned char byte : name)
            number += byte;
    }
    return kPortraitIcons[number % kPortraitIcons.size()];
}

constexpr Rgb kMissingColor{255, 0, 255};
// Any other picture the game shows (interface art and the like).
constexpr FolderIcon kOtherPicture{"", "▪", {150, 150, 150}};

// Null means either a path outside "Image/" or a folder not in the table. "Image/a/b.png" looks up
// "a"; with no second slash the whole rest is looked up.
const FolderIcon* FolderOf(std::string_view path) {
    constexpr std::string_view kRoot = "Image/";
    if (path.substr(0, kRoot.size()) != kRoot) return nullptr;
    std::string_view rest = path.substr(kRoot.size());
    std::string_view folder = rest.substr(0, rest.find('/'));
    for (const FolderIcon& icon : kFolderIcons) {
        if (icon.folder == folder) return &icon;
    }
    return nullptr;
}

}  // namespace

Rgb ToRgb(const Color& color) {
    auto byte = [](float value) {
        // Clamping comes first, because a value such as 1.2 would give 306 and wrap in a byte. 0.5
        // rounds to 128.
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b)};
}

Icon IconFor(const Picture& picture, const Color& tint) {
    if (!picture.found) return {"[?]", Style{kMissingColor, {}, kBold}};
    const FolderIcon* folder = FolderOf(picture.path);
    if (!folder) folder = &kOtherPicture;
    if (folder->folder == "Персонажи") folder = &PortraitIcon(picture.path);
    Style style;
    bool untinted = tint.r == 1 && tint.g == 1 && tint.b == 1;
    style.fg = untinted ? folder->color : ToRgb(tint);
    if (tint.a < 0.75f) style.attrs |= kDim;
    if (tint.a <= 0) return {"   ", {}};
    return {"[" + std::string(folder->glyph) + "]", style};
}
