#pragma once

#include <optional>
#include <string_view>

// RGBA, each component 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;

    static Color FromBytes(int r, int g, int b, float a = 1) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, a};
    }
};

// A colour named in mark-up: a name such as "lime" or "#rrggbb". Empty when unknown.
std::optional<Color> ParseColor(std::string_view text);
