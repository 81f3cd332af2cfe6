#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum Attr : uint8_t {
    kBold = 1,
    kDim = 2,
    kReverse = 4,
    kUnderline = 8,
};

// How a cell looks; no colour means the terminal's own.
struct Style {
    std::optional<Rgb> fg;
    std::optional<Rgb> bg;
    uint8_t attrs = 0;
    bool operator==(const Style&) const = default;

    Style With(uint8_t more) const {
        Style style = *this;
        style.attrs |= more;
        return style;
    }
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    Rect Intersect(const Rect& other) const;
};

// One character cell. A double-width glyph fills its cell and marks the next one as its
// continuation.
struct Cell {
    std::string glyph = " ";
    Style style;
    bool continuation = false;
    bool operator==(const Cell&) const = default;
};

// The off-screen picture of the terminal: what every frame draws into, and what the
// terminal copies from.
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const Cell& At(int x, int y) const { return cells_[Index(x, y)]; }
    bool operator==(const CellGrid&) const = default;

    // Drawing stays inside the clip (the whole grid unless set).
    void SetClip(const Rect& clip);
    void ResetClip() { clip_ = {0, 0, width_, height_}; }
    // Writes text from (x, y) on one line; returns the column after the last glyph.
    int Put(int x, int y, std::string_view utf8, const Style& style);
    void Fill(const Rect& area, const Style& style);
    // A single-line frame; the title sits in the top edge.
    void Frame(const Rect& area, const Style& style, std::string_view title = {});

    // For tests and debugging: the glyphs of one row, continuations left out.
    std::string RowText(int y) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y * width_ + x); }
    void SetCell(int x, int y, std::string glyph, int glyphWidth, const Style& style);

    int width_ = 0;
    int height_ = 0;
    Rect clip_;
    std::vector<Cell> cells_;
};
