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

// The byte length of the UTF-8 sequence `lead` starts; 0 when it cannot start one.
size_t Utf8Length(unsigned char lead);

// Decodes the shown character at the front of non-empty `utf8` into `glyph`; returns the
// bytes it takes. Bad bytes and control characters show as "?".
size_t NextGlyph(std::string_view utf8, Glyph& glyph);

// The shown characters of UTF-8 text, decoded as the loop goes: `for (Glyph g : Glyphs(s))`.
class Glyphs {
public:
    explicit Glyphs(std::string_view utf8) : text_(utf8) {}

    class iterator {
    public:
        explicit iterator(std::string_view rest) : rest_(rest) { Decode(); }
        const Glyph& operator*() const { return glyph_; }
        iterator& operator++() {
            rest_.remove_prefix(length_);
            Decode();
            return *this;
        }
        bool operator==(const iterator& other) const { return rest_.size() == other.rest_.size(); }

    private:
        void Decode() { length_ = rest_.empty() ? 0 : NextGlyph(rest_, glyph_); }
        std::string_view rest_;
        Glyph glyph_;
        size_t length_ = 0;
    };

    iterator begin() const { return iterator(text_); }
    iterator end() const { return iterator(text_.substr(text_.size())); }

private:
    std::string_view text_;
};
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
// The runs on one line of at most `width` columns, line breaks as spaces, cut with "…".
StyledLine FitRuns(const std::vector<StyledRun>& runs, int width);

// Widths are measured by the C library, which needs a UTF-8 character locale (LC_CTYPE):
// the user's when it is one, C.UTF-8 otherwise. Returns false when neither is available.
bool EnsureUtf8Locale();
