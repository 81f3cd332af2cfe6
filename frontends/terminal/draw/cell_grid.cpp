/*
 * Writes text, fills and frames into one flat array of cells, stored row by row. Put and Fill end
 * in SetCell, and Frame goes through Put. SetCell itself does not check bounds: the clip, kept
 * within the grid wherever it is set, is what holds the writes in range. SetCell also keeps the
 * two halves of double-width glyphs consistent.
 */
#include "frontends/terminal/draw/cell_grid.h"

#include <algorithm>

#include "frontends/terminal/draw/text.h"

Rect Rect::Intersect(const Rect& other) const {
    // Rects that do not meet give a size of 0, not a negative one: x 0, w 3 against x 5, w 2 has
    // left 5 and right 3, so w is 0.
    int left = std::max(x, other.x);
    int top = std::max(y, other.y);
    int right = std::min(Right(), other.Right());
    int bottom = std::min(Bottom(), other.Bottom());
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

CellGrid::CellGrid(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      clip_{0, 0, width_, height_},
      cells_(static_cast<size_t>(width_ * height_)) {}

void CellGrid::SetClip(const Rect& clip) {
    clip_ = clip.Intersect({0, 0, width_, height_});
}

void CellGrid::SetCell(int x, int y, std::string glyph, int glyphWidth, const Style& style) {
    // Never leave half of a double-width glyph behind.
    Cell& cell = cells_[Index(x, y)];
    // Writing on a right half: the left half becomes a blank but keeps its style.
    if (cell.continuation && x > 0) {
        Cell& lead = cells_[Index(x - 1, y)];
        lead.glyph = " ";
    }
    // Writing on a left half: the right half becomes an ordinary blank cell again.
    if (!cell.continuation && x + 1 < width_ && cells_[Index(x + 1, y)].continuation) {
        Cell& tail = cells_[Index(x + 1, y)];
        tail.continuation = false;
        tail.glyph = " ";
    }
    cell.glyph = std::move(glyph);
    cell.style = style;
    cell.continuation = false;
    if (glyphWidth == 2) {
        Cell& tail = cells_[Index(x + 1, y)];
        // The new right half may land on the left half of another wide glyph, whose own right half
        // would then be orphaned.
        if (x + 2 < width_ && cells_[Index(x + 2, y)].continuation) {
            cells_[Index(x + 2, y)].continuation = false;
            cells_[Index(x + 2, y)].glyph = " ";
        }
        tail.glyph.clear();
        tail.style = style;
        tail.continuation = true;
    }
}

int CellGrid::Put(int x, int y, std::string_view utf8, const Style& style) {
    // A row outside the clip still returns the advanced column, so chained calls line up whether
    // or not they are visible.
    if (y < clip_.y || y >= clip_.Bottom()) return x + DisplayWidth(utf8);
    int lastX = -1;
    for (const Glyph& glyph : Glyphs(utf8)) {
        // Marks take no column. After a glyph that was not drawn `lastX` is -1, so its marks are
        // dropped with it.
        if (glyph.width == 0) {
            // A combining mark joins the glyph just drawn.
            if (lastX >= 0) cells_[Index(lastX, y)].glyph.append(glyph.bytes);
            continue;
        }
        bool inside = x >= clip_.x && x + glyph.width <= clip_.Right();
        if (inside) {
            SetCell(x, y, std::string(glyph.bytes), glyph.width, style);
            lastX = x;
        } else if (glyph.width == 2 && x >= clip_.x && x < clip_.Right()) {
            // With the clip ending at column 10, a wide glyph at 9 leaves a blank in 9, and x
            // still moves on by 2.
            SetCell(x, y, " ", 1, style);  // half a wide glyph at the edge
            lastX = -1;
        } else {
            lastX = -1;
        }
        x += glyph.width;
    }
    return x;
}

void CellGrid::Fill(const Rect& area, const Style& style) {
    Rect inside = area.Intersect(clip_);
    for (int y = inside.y; y < inside.Bottom(); ++y) {
        for (int x = inside.x; x < inside.Right(); ++x)
            SetCell(x, y, " ", 1, style);
    }
}

void CellGrid::Frame(const Rect& area, const Style& style, std::string_view title) {
    if (area.w < 2 || area.h < 2) return;
    int right = area.Right() - 1;
    int bottom = area.Bottom() - 1;
    for (int x = area.x + 1; x < right; ++x) {
        Put(x, area.y, "─", style);
        Put(x, bottom, "─", style);
    }
    for (int y = area.y + 1; y < bottom; ++y) {
        Put(area.x, y, "│", style);
        Put(right, y, "│", style);
    }
    Put(area.x, area.y, "┌", style);
    Put(right, area.y, "┐", style);
    Put(area.x, bottom, "└", style);
    Put(right, bottom, "┘", style);
    // In a frame 10 wide the title gets 4 columns plus a blank on each side, filling columns 2 to
    // 7 and leaving some edge before the corner.
    if (!title.empty() && area.w > 6) {
        std::string shown = " " + FitWidth(title, area.w - 6) + " ";
        Put(area.x + 2, area.y, shown, style.With(kBold));
    }
}

std::string CellGrid::RowText(int y) const {
    std::string row;
    for (int x = 0; x < width_; ++x) {
        const Cell& cell = At(x, y);
        // The left half already holds the whole glyph, so adding the continuation would make the
        // row too wide.
        if (!cell.continuation) row += cell.glyph;
    }
    return row;
}
