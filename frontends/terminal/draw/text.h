#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/draw/cell_grid.h"

// One shown character: its UTF-8 bytes and the columns it takes (0, 1 or 2).
struct Glyph {
    std::string_view bytes;
    int width = 1;
};

// Splits UTF-8 into shown characters; combining marks ride on the glyph before them, bad
// bytes and control characters become "?".
std::vector<Glyph> Glyphs(std::string_view utf8);
int DisplayWidth(std::string_view utf8);
// The longest prefix that fits in `columns`, with "…" when cut.
std::string FitWidth(std::string_view utf8, int columns);
// Drops the last character, for Backspace.
std::string DropLastCharacter(std::string_view utf8);

struct StyledRun {
    std::string text;
    Style style;
    bool operator==(const StyledRun&) const = default;
};
using StyledLine = std::vector<StyledRun>;

int LineWidth(const StyledLine& line);
// Breaks runs into lines of at most `width` columns: at line breaks, between words where it
// can, inside a word that is longer than a line.
std::vector<StyledLine> WrapRuns(const std::vector<StyledRun>& runs, int width);

// Widths are measured by the C library, which needs a UTF-8 character locale: the user's
// when it is one, C.UTF-8 otherwise. Returns false when neither is available.
bool EnsureUtf8Locale();
