/*
 * Shows a grid of styled cells through ncurses. Open picks a terminfo entry, starts curses and
 * settles the colour depth; until then, and after Close, the size is 0 and the other calls do
 * nothing. Show writes the cells that differ from the last grid shown, unless Open, Resize or
 * Suspend has set full_, which makes the next Show write the whole grid. The curses screen itself
 * is kept at file level, so only one CursesScreen can be open at a time.
 */
#include "frontends/terminal/tty/curses_screen.h"

#include <cstdlib>
#include <cwchar>
#include <string>

#include <sys/ioctl.h>
#include <unistd.h>

// Has to come before the curses header, which declares the wide-character calls used below only
// when this is set.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace {

SCREEN* cursesScreen = nullptr;

bool WantsTrueColor() {
    const char* colorterm = std::getenv("COLORTERM");
    if (!colorterm) return false;
    std::string value = colorterm;
    return value == "truecolor" || value == "24bit";
}

// Whether the terminfo entry `name` exists and describes a direct-colour terminal.
bool DescribesDirectColor(const std::string& name, bool& exists) {
    // With an error pointer given, setupterm returns on failure; with null it would print a
    // message and end the process.
    int error = 0;
    exists = setupterm(name.c_str(), STDOUT_FILENO, &error) == OK;
    if (!exists) return false;
    bool direct = tigetflag(const_cast<char*>("RGB")) > 0 ||
                  tigetnum(const_cast<char*>("colors")) >= 0x1000000;
    // Frees the entry loaded for this look; newterm later loads the chosen one itself.
    del_curterm(cur_term);
    return direct;
}

// The terminfo entry to open: the terminal's own, or its direct-colour sibling when the
// terminal says it shows true colour and ncurses knows such an entry. TERM=dumb asks for no
// colour, but a dumb entry cannot move the cursor, so a plain monochrome one stands in.
std::string TerminalName() {
    const char* term = std::getenv("TERM");
    std::string name = term && *term ? term : "dumb";
    bool exists = false;
    if (name == "dumb") {
        for (const char* plain : {"xterm-mono", "vt100"}) {
            // Only whether the entry exists matters here, not its colours.
            DescribesDirectColor(plain, exists);
            if (exists) return plain;
        }
        return name;
    }
    if (!WantsTrueColor()) return name;
    if (DescribesDirectColor(name, exists) || !exists) return name;
    // "xterm-256color" becomes "xterm-direct"; a name without a dash keeps its full length before
    // the suffix.
    std::string sibling = name.substr(0, name.find('-')) + "-direct";
    bool siblingExists = false;
    if (DescribesDirectColor(sibling, siblingExists)) return sibling;
    return name;
}

attr_t AttributesOf(const Style& style) {
    attr_t attrs = A_NORMAL;
    if (style.attrs & kBold) attrs |= A_BOLD;
    if (style.attrs & kDim) attrs |= A_DIM;
    if (style.attrs & kReverse) attrs |= A_REVERSE;
    if (style.attrs & kUnderline) attrs |= A_UNDERLINE;
    return attrs;
}

std::wstring Wide(const std::string& utf8) {
    std::wstring wide;
    std::mbstate_t state{};
    const char* at = utf8.data();
    const char* end = at + utf8.size();
    while (at < end) {
        wchar_t character = 0;
        size_t used = std::mbrtowc(&character, at, static_cast<size_t>(end - at), &state);
        // Invalid, cut-off and zero bytes each become one '?'. The state is reset because it is
        // unspecified after an error, and decoding goes on at the next byte.
        if (used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2) || used == 0) {
            wide += L'?';
            state = {};
            ++at;
            continue;
        }
        wide += character;
        at += used;
    }
    // A curses cell holds at most CCHARW_MAX wide characters, so surplus combining marks are cut.
    // An empty glyph becomes a space so that it still overwrites what was there.
    if (wide.size() >= CCHARW_MAX) wide.resize(CCHARW_MAX - 1);
    if (wide.empty()) wide = L" ";
    return wide;
}

}  // namespace

bool CursesScreen::Open() {
    if (open_) return true;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
    std::string name = TerminalName();
    cursesScreen = newterm(name.c_str(), stdout, stdin);
    if (!cursesScreen) return false;
    set_term(cursesScreen);
    // Raw mode delivers Ctrl+C, Ctrl+Q and Ctrl+Z as bytes to be decoded as keys, instead of
    // raising signals or stopping output.
    raw();
    noecho();
    nonl();
    curs_set(0);
    leaveok(stdscr, TRUE);
    const char* term = std::getenv("TERM");
    bool hasColor = has_colors();
    if (hasColor) {
        start_color();
        // Makes colour -1 mean the terminal's own default, which ColorPair relies on for an unset
        // side.
        use_default_colors();
    }
    bool direct = hasColor && (tigetflag(const_cast<char*>("RGB")) > 0 || COLORS >= 0x1000000);
    depth_ = ChooseDepth(std::getenv("NO_COLOR"), term, hasColor ? COLORS : 0, direct);
    open_ = true;
    full_ = true;
    return true;
}

void CursesScreen::Close() {
    if (!open_) return;
    // The terminal has to leave curses mode before the screen that holds its settings is freed.
    endwin();
    delscreen(cursesScreen);
    cursesScreen = nullptr;
    open_ = false;
}

int CursesScreen::Width() const {
    return open_ ? COLS : 0;
}

int CursesScreen::Height() const {
    return open_ ? LINES : 0;
}

void CursesScreen::Resize() {
    if (!open_) return;
    winsize size{};
    // If the size can't be read or is zero, curses keeps its old one, but the full redraw below
    // still happens.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        resizeterm(size.ws_row, size.ws_col);
    }
    clearok(curscr, TRUE);
    full_ = true;
}

// Leaves curses mode without freeing the screen; the doupdate in the next Show enters it again.
void CursesScreen::Suspend() {
    if (!open_) return;
    endwin();
    full_ = true;
}

// Pair 0 is the terminal's default colours, used when the style sets none, the depth allows none
// or no pair can be allocated. alloc_pair returns the existing pair for a combination already in
// use.
int CursesScreen::ColorPair(const Style& style) const {
    if (depth_ == ColorDepth::None || (!style.fg && !style.bg)) return 0;
    int fg = style.fg ? NearestColor(*style.fg, depth_) : -1;
    int bg = style.bg ? NearestColor(*style.bg, depth_) : -1;
    int pair = alloc_pair(fg, bg);
    return pair < 0 ? 0 : pair;
}

void CursesScreen::Show(const CellGrid& grid) {
    if (!open_) return;
    bool sameSize = shown_.Width() == grid.Width() && shown_.Height() == grid.Height();
    bool full = full_ || !sameSize;
    if (!full && grid == shown_) return;
    if (full) erase();
    // The grid may have been laid out for another size than curses has now, so both limits apply.
    int width = std::min(grid.Width(), COLS);
    int height = std::min(grid.Height(), LINES);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Cell& cell = grid.At(x, y);
            if (cell.continuation) continue;
            // A cell is also rewritten when its right neighbour changed: from "ABC" to "AXC", A
            // and X are written and C is skipped. Continuation cells are covered by the wide glyph
            // to their left.
            if (!full && cell == shown_.At(x, y) &&
                (x + 1 >= width || grid.At(x + 1, y) == shown_.At(x + 1, y))) {
                continue;
            }
            std::wstring wide = Wide(cell.glyph);
            int pair = ColorPair(cell.style);
            cchar_t character;
            // The pair goes through the last argument as an int, since the short before it can't
            // hold large pair numbers.
            setcchar(&character, wide.c_str(), AttributesOf(cell.style), 0, &pair);
            mvadd_wch(y, x, &character);
        }
    }
    wnoutrefresh(stdscr);
    doupdate();
    shown_ = grid;
    full_ = false;
}
