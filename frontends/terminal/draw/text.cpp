/*
 * Splits UTF-8 text into glyphs with their column widths, and cuts or wraps plain and styled text
 * by those widths. NextGlyph does the decoding, and the other functions reach it through the
 * Glyphs loop. WrapRuns and FitRuns first flatten their runs into atoms, then Append joins these
 * back into runs. Widths come from wcwidth, which depends on the process locale, so
 * EnsureUtf8Locale has to run before anything is measured.
 */
#include "frontends/terminal/draw/text.h"

#include <clocale>
#include <cwchar>

#include <langinfo.h>

namespace {

constexpr std::string_view kReplacement = "?";

// Decodes one UTF-8 character at `at`; returns its length, 0 when the bytes are bad.
size_t DecodeUtf8(std::string_view text, size_t at, char32_t& out) {
    // Needs at to be inside the text, since the lead byte is read before any check. On failure out
    // is left as it was.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    size_t length = Utf8Length(lead);
    if (length == 0 || at + length > text.size()) return 0;
    // The mask strips the length bits from the lead byte, and each further byte adds six bits: C3
    // A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    out = code;
    return length;
}

// Borrows its bytes and style from the runs it was made from, so those must outlive it.
struct Atom {
    std::string_view bytes;
    int width;
    const Style* style;
    bool space;
    bool lineBreak;
};

// Line breaks are split off before decoding, because NextGlyph would turn them into "?". Words may
// span runs: their atoms simply follow each other with different styles.
std::vector<Atom> Atoms(const std::vector<StyledRun>& runs) {
    std::vector<Atom> atoms;
    for (const StyledRun& run : runs) {
        std::string_view text = run.text;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            std::string_view piece = text.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start);
            for (const Glyph& glyph : Glyphs(piece)) {
                bool space = glyph.bytes == " " || glyph.bytes == "\t";
                atoms.push_back({space ? std::string_view(" ") : glyph.bytes, glyph.width,
                                 &run.style, space, false});
            }
            if (end == std::string_view::npos) break;
            atoms.push_back({{}, 0, &run.style, false, true});
            start = end + 1;
        }
    }
    return atoms;
}

// Extends the last run while the style stays the same, so a line doesn't end up with one run per
// character.
void Append(StyledLine& line, const Atom& atom) {
    if (!line.empty() && line.back().style == *atom.style) {
        line.back().text.append(atom.bytes);
    } else {
        line.push_back({std::string(atom.bytes), *atom.style});
    }
}

// Works back across runs and removes those it empties, so a line of spaces ends with no runs at
// all.
void TrimTrailingSpaces(StyledLine& line) {
    while (!line.empty()) {
        std::string& text = line.back().text;
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        if (!text.empty()) return;
        line.pop_back();
    }
}

}  // namespace

// Continuation bytes (10xxxxxx) match none of the patterns and give 0.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}

size_t NextGlyph(std::string_view utf8, Glyph& glyph) {
    char32_t code = 0;
    size_t length = DecodeUtf8(utf8, 0, code);
    if (length == 0) {
        // Only one byte is consumed, so decoding picks up again at the next byte and a loop over
        // bad text still moves on.
        glyph = {kReplacement, 1};
        return 1;
    }
    int width = wcwidth(static_cast<wchar_t>(code));
    // Tested before the width, because wcwidth gives -1 for control characters and a tab would
    // become "?".
    if (code == '\t') {
        glyph = {" ", 1};
    } else if (code == '\r') {
        glyph = {{}, 0};  // text written with Windows line ends
    } else if (width < 0) {
        glyph = {kReplacement, 1};
    } else {
        glyph = {utf8.substr(0, length), width};
    }
    return length;
}

int DisplayWidth(std::string_view utf8) {
    int width = 0;
    for (const Glyph& glyph : Glyphs(utf8))
        width += glyph.width;
    return width;
}

std::string FitWidth(std::string_view utf8, int columns) {
    if (DisplayWidth(utf8) <= columns) return std::string(utf8);
    std::string kept;
    int used = 0;
    for (const Glyph& glyph : Glyphs(utf8)) {
        // One column is kept for the "…": "abcdef" in 4 columns gives "abc…". A wide glyph that
        // would take that column is left out, so the result can be narrower than asked.
        if (used + glyph.width > columns - 1) break;
        kept.append(glyph.bytes);
        used += glyph.width;
    }
    return columns > 0 ? kept + "…" : kept;
}

std::string DropLastCharacter(std::string_view utf8) {
    size_t end = utf8.size();
    // Steps back over the continuation bytes to the lead byte, which the next line drops too;
    // empty text stays empty.
    while (end > 0 && (static_cast<unsigned char>(utf8[end - 1]) & 0xC0) == 0x80)
        --end;
    return std::string(utf8.substr(0, end > 0 ? end - 1 : 0));
}

int LineWidth(const StyledLine& line) {
    int width = 0;
    for (const StyledRun& run : line)
        width += DisplayWidth(run.text);
    return width;
}

// A width of zero or less gives no lines, while empty runs give one empty line.
std::vector<StyledLine> WrapRuns(const std::vector<StyledRun>& runs, int width) {
    std::vector<StyledLine> lines(1);
    if (width <= 0) return {};
    std::vector<Atom> atoms = Atoms(runs);
    int used = 0;
    auto newLine = [&] {
        TrimTrailingSpaces(lines.back());
        lines.emplace_back();
        used = 0;
    };
    for (size_t i = 0; i < atoms.size();) {
        const Atom& atom = atoms[i];
        if (atom.lineBreak) {
            newLine();
            ++i;
            continue;
        }
        if (atom.space) {
            // Spaces are dropped at the start of a line, and where they would run past its end.
            if (used > 0 && used + 1 <= width) {
                Append(lines.back(), atom);
                ++used;
            }
            ++i;
            continue;
        }
        // A word: the atoms up to the next space or break.
        size_t end = i;
        int wordWidth = 0;
        while (end < atoms.size() && !atoms[end].space && !atoms[end].lineBreak)
            wordWidth += atoms[end++].width;
        // A word moves down whole only if a full line can hold it. At width 5, "ab cdef" gives
        // "ab" and "cdef", but "ab cdefgh" fills the first line: "ab cd" and "efgh".
        if (used + wordWidth > width && used > 0 && wordWidth <= width) newLine();
        for (; i < end; ++i) {
            if (used + atoms[i].width > width) newLine();
            Append(lines.back(), atoms[i]);
            used += atoms[i].width;
        }
    }
    TrimTrailingSpaces(lines.back());
    return lines;
}

StyledLine FitRuns(const std::vector<StyledRun>& runs, int width) {
    StyledLine line;
    if (width <= 0) return line;
    std::vector<Atom> atoms = Atoms(runs);
    int total = 0;
    for (const Atom& atom : atoms)
        total += atom.lineBreak ? 1 : atom.width;
    // Room for the "…" when the text is cut.
    int room = total > width ? width - 1 : width;
    int used = 0;
    const Style* lastStyle = nullptr;
    // A copy, because a line break is rewritten as a space here.
    for (Atom atom : atoms) {
        if (atom.lineBreak) atom = {" ", 1, atom.style, true, false};
        if (used + atom.width > room) break;
        if (atom.space && used == 0) continue;
        Append(line, atom);
        used += atom.width;
        lastStyle = atom.style;
    }
    if (total > width) {
        TrimTrailingSpaces(line);
        // Nothing may have been placed, as when width is 1; the first run's style then serves, and
        // runs can't be empty when total exceeds width.
        Append(line, {"…", 1, lastStyle ? lastStyle : &runs.front().style, false, false});
    }
    return line;
}

bool EnsureUtf8Locale() {
    auto isUtf8 = [] { return std::string_view(nl_langinfo(CODESET)) == "UTF-8"; };
    // Only the character type: numbers and the rest keep the C locale the game's texts and
    // saves are written in.
    std::setlocale(LC_CTYPE, "");
    // Asks for the codeset in force rather than relying on setlocale, which leaves the locale
    // unchanged when it fails.
    if (isUtf8()) return true;
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return isUtf8();
}
