#pragma once

#include <string>

#include "engine/assets/assets.h"
#include "engine/widgets/color.h"
#include "frontends/terminal/draw/cell_grid.h"

// A picture as the terminal shows it: a glyph between brackets, three columns wide.
struct Icon {
    std::string text;
    Style style;
};

constexpr int kIconWidth = 3;

// Items show their kind's glyph, portraits a face, other pictures a small square; the tint
// colours the glyph (white means untinted) and a faint alpha dims it. A picture whose file
// is missing shows "[?]" in magenta.
Icon IconFor(const Picture& picture, const Color& tint);

Rgb ToRgb(const Color& color);
