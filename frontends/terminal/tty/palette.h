#pragma once

#include "frontends/terminal/draw/cell_grid.h"

// How many colours the terminal can show.
enum class ColorDepth { None, Basic8, Basic16, Palette256, Direct };

// The terminal's colour number nearest to `rgb` at that depth (the 24-bit value itself for
// Direct).
int NearestColor(const Rgb& rgb, ColorDepth depth);

// The depth to use: none for NO_COLOR or TERM=dumb; otherwise what the terminal says.
ColorDepth ChooseDepth(const char* noColor, const char* term, int colors, bool direct);
