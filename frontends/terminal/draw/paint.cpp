/*
 * Turns a laid-out frame into terminal cells. Paint starts a new grid, then either draws the
 * too-small notice and stops, or goes through the layers from the screen up to the topmost popup,
 * each drawn over the ones before it. For each layer it sets the clip and the Painter's offset,
 * and the Painter then draws the items by kind, in the layer's own coordinates. Focus, held
 * slider, scrolling and key hints come from the ViewState, which is only read. The status line
 * goes on last, over the bottom row.
 */
#include "frontends/terminal/draw/paint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The longest end of utf8 that fits in `columns`.
std::string EndThatFits(std::string_view utf8, int columns) {
    // Glyphs can only be walked forwards, so they are gathered first and then taken from the back.
    std::vector<Glyph> glyphs;
    for (const Glyph& glyph : Glyphs(utf8))
        glyphs.push_back(glyph);
    std::string shown;
    int width = 0;
    // Stops at the first glyph that does not fit, so what is shown is one unbroken end of the
    // text: "abcde" in 3 columns gives "cde". A glyph two columns wide is left out whole when one
    // column remains.
    for (auto it = glyphs.rbegin(); it != glyphs.rend() && width + it->width <= columns; ++it) {
        shown.insert(0, it->bytes);
        width += it->width;
    }
    return shown;
}

constexpr Rgb kHeldColor{255, 165, 0};
constexpr Rgb kFillColor{0, 200, 0};

// A count of zero or less gives an empty string.
std::string Repeat(std::string_view glyph, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += glyph;
    return out;
}

// One Painter serves all the layers of a frame. The offset and `top` belong to the layer being
// drawn, so Paint must set them before it hands over that layer's items.
struct Painter {
    CellGrid& grid;
    const ViewState& state;
    int dx = 0;
    int dy = 0;
    bool top = false;

    // Only the topmost layer can show the focus, so a widget under a popup is drawn as unfocused
    // even if the state names it.
    bool Focused(const Node* node) const { return top && state.focus.GetNode() == node; }

    // Put returns the column after what it wrote, which is where the next run starts.
    void Runs(int x, int y, const StyledLine& line, uint8_t attrs) {
        for (const StyledRun& run : line)
            x = grid.Put(x, y, run.text, run.style.With(attrs));
    }

    void Text(const DrawItem& item) {
        for (size_t i = 0; i < item.lines.size(); ++i)
            Runs(item.rect.x + dx, item.rect.y + dy + static_cast<int>(i), item.lines[i], 0);
    }

    // A face of several lines is held by one pair of brackets: "[" opens the first line and "]"
    // closes the last. With no lines at all, `last` is -1 and nothing is drawn.
    void ButtonFace(const DrawItem& item) {
        uint8_t attrs = 0;
        // The three marks are independent and add up: a button that is focused, disabled and
        // current gets all of them.
        if (Focused(item.node)) attrs |= kReverse;
        if (!item.enabled) attrs |= kDim;
        if (item.current) attrs |= kBold | kUnderline;
        Style frame = Style{}.With(attrs);
        int x = item.rect.x + dx;
        int last = static_cast<int>(item.lines.size()) - 1;
        for (int i = 0; i <= last; ++i) {
            int y = item.rect.y + dy + i;
            // The whole row is filled before the words go on, so the focus's reversed colours
            // reach the full width of the button and not just the text.
            grid.Fill({x, y, item.rect.w, 1}, frame);
            grid.Put(x, y, i == 0 ? "[" : " ", frame);
            Runs(x + 2, y, item.lines[static_cast<size_t>(i)], attrs);
            if (i == last) grid.Put(x + item.rect.w - 1, y, "]", frame);
        }
    }

    void SliderTrack(const DrawItem& item) {
        int x = item.rect.x + dx;
        int y = item.rect.y + dy;
        int track = std::max(0, item.rect.w - 2);
        // Rounds to the nearest cell: a width of 12 leaves a track of 10, and a fill of 0.37 gives
        // 4 full cells and 6 empty ones. The clamp keeps a fill outside 0..1 from running past the
        // brackets.
        int filled = std::clamp(static_cast<int>(std::lround(item.fill * track)), 0, track);
        bool held = state.held.GetNode() == item.node;
        uint8_t attrs = item.enabled ? 0 : kDim;
        // Focus shows on the brackets alone, so the bar keeps the colour that tells whether it is
        // held.
        Style edge = Style{}.With(attrs | (Focused(item.node) ? kReverse | kBold : 0));
        // The held colour wins over the slider's own, and the default is for a slider that has
        // none.
        Style fill{held ? kHeldColor : item.style.fg.value_or(kFillColor), {}, attrs};
        grid.Put(x, y, "[", edge);
        grid.Put(x + 1, y, Repeat("█", filled), fill);
        grid.Put(x + 1 + filled, y, Repeat("░", track - filled), Style{}.With(kDim | attrs));
        grid.Put(x + 1 + track, y, "]", edge);
    }

    void Input(const DrawItem& item) {
        int x = item.rect.x + dx;
        int y = item.rect.y + dy;
        bool focused = Focused(item.node);
        // The brackets, and the cursor's cell while typing.
        int room = std::max(0, item.rect.w - (focused ? 3 : 2));
        Style edge = Style{}.With(focused ? kBold : 0);
        grid.Put(x, y, "[", edge);
        // The placeholder gives way as soon as the field has the focus, even while it is still
        // empty; then only the cursor shows.
        if (item.text.empty() && !focused) {
            grid.Put(x + 1, y, FitWidth(item.hint, room), Style{}.With(kDim));
        } else {
            // While typing, the end of a long name, where the typing happens; otherwise the
            // name from its first letter.
            std::string shown = focused ? EndThatFits(item.text, room) : FitWidth(item.text, room);
            int end = grid.Put(x + 1, y, shown, Style{}.With(kUnderline));
            // The cursor takes the cell that `room` kept back. With a width of 12 the text has 9
            // columns, so the cursor stands at most at x + 10, just before the bracket at x + 11.
            if (focused) grid.Put(end, y, " ", Style{}.With(kReverse));
        }
        grid.Put(x + item.rect.w - 1, y, "]", edge);
    }

    void Swing(const DrawItem& item) {
        int x = item.rect.x + dx;
        int y = item.rect.y + dy;
        grid.Put(x, y, Repeat("─", item.rect.w), Style{}.With(kDim));
        // Cuts down to a whole cell: in a width of 20, 0.5 is cell 10. A position of 1 would be
        // cell 20, one past the end, so it is clamped to 19.
        int at = std::clamp(static_cast<int>(item.fill * item.rect.w), 0, item.rect.w - 1);
        grid.Put(x + at, y, "◆", Style{kHeldColor, {}, kBold});
    }

    void Item(const DrawItem& item) {
        switch (item.kind) {
            case ItemKind::Text:
                Text(item);
                break;
            case ItemKind::Frame:
                grid.Frame({item.rect.x + dx, item.rect.y + dy, item.rect.w, item.rect.h}, {},
                           item.text);
                break;
            case ItemKind::Button:
                ButtonFace(item);
                break;
            case ItemKind::Slider:
                SliderTrack(item);
                break;
            case ItemKind::Input:
                Input(item);
                break;
            case ItemKind::Icon:
                grid.Put(item.rect.x + dx, item.rect.y + dy, item.text, item.style);
                break;
            case ItemKind::Swing:
                Swing(item);
                break;
        }
    }
};

// The game's language once it is chosen; both, the Russian first, before.
std::string Say(Wording wording, const std::string& rus, const std::string& eng,
                const char* between) {
    if (wording == Wording::Russian) return rus;
    if (wording == Wording::English) return eng;
    // Reached for Wording::Both. The caller picks `between`: a line break for whole sentences, a
    // short mark within a line.
    return rus + between + eng;
}

void PaintTooSmall(const Layout& layout, Wording wording, CellGrid& grid) {
    std::string need = std::to_string(layout.needWidth) + "×" + std::to_string(layout.needHeight);
    std::string have = std::to_string(layout.width) + "×" + std::to_string(layout.height);
    Style bold = Style{}.With(kBold);
    Style dim = Style{}.With(kDim);
    // The full notice, or a short one for a really small terminal.
    const std::vector<StyledRun> notices[] = {
        {
            {Say(wording, "Окно терминала слишком мало", "The terminal is too small", "\n") +
                 "\n\n",
             bold},
            {Say(wording, "Увеличьте его: нужно " + need + ", сейчас " + have + ".",
                 "Make the terminal larger: " + need + " needed, " + have + " now.", "\n") +
                 "\n\n",
             {}},
            {"Ctrl+C — " + Say(wording, "выход", "quit", " / "), dim},
        },
        {
            {Say(wording, "Мало", "Too small", " · ") + "\n", bold},
            {need + " > " + have + "\n", {}},
            {"Ctrl+C", dim},
        },
    };
    std::vector<StyledLine> lines;
    // Takes the first notice whose wrapped lines fit the height. If neither does, `lines` is left
    // holding the short one.
    for (const auto& notice : notices) {
        lines = WrapRuns(notice, grid.Width());
        if (static_cast<int>(lines.size()) <= grid.Height()) break;
    }
    // Centred by height: 6 lines in 24 rows start at row 9. A notice taller than the grid starts
    // at row 0, so its first line is the one that stays visible.
    int top = std::max(0, (grid.Height() - static_cast<int>(lines.size())) / 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        int x = std::max(0, (grid.Width() - LineWidth(lines[i])) / 2);
        int y = top + static_cast<int>(i);
        for (const StyledRun& run : lines[i])
            x = grid.Put(x, y, run.text, run.style);
    }
}

// The hints joined, leaving out the least important ones until the line fits.
std::string StatusLine(const std::vector<KeyHint>& hints, int width) {
    std::vector<const KeyHint*> kept;
    for (const KeyHint& hint : hints)
        kept.push_back(&hint);
    // Reads `kept` afresh at each call, so it must be called again after a hint is taken out.
    auto join = [&] {
        std::string line;
        for (const KeyHint* hint : kept)
            line += (line.empty() ? " " : " · ") + hint->text;
        return line;
    };
    std::string line = join();
    // The highest rank goes first. For a text field that is F1, then Backspace, both of rank 4,
    // then Tab; F10, of rank 0, stays longest. The last hint is not dropped but cut by FitWidth if
    // it is still too wide.
    while (kept.size() > 1 && DisplayWidth(line) > width) {
        // Of equal ranks the one furthest right goes.
        size_t least = 0;
        for (size_t i = 1; i < kept.size(); ++i) {
            if (kept[i]->rank >= kept[least]->rank) least = i;
        }
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(least));
        line = join();
    }
    return FitWidth(line, width);
}

}  // namespace

void Paint(const Layout& layout, const ViewState& state, CellGrid& grid) {
    grid = CellGrid(layout.width, layout.height);
    if (layout.tooSmall) {
        PaintTooSmall(layout, state.wording, grid);
        return;
    }
    Painter painter{grid, state};
    for (size_t i = 0; i < layout.layers.size(); ++i) {
        const Layer& layer = layout.layers[i];
        painter.top = i + 1 == layout.layers.size();
        // The state holds one popup scroll, that of the topmost; popups beneath it are drawn from
        // their top.
        int scroll = 0;
        if (!layer.IsPopup()) {
            scroll = state.screenScroll;
        } else if (painter.top) {
            scroll = state.popupScroll;
        }
        if (layer.IsPopup()) {
            grid.ResetClip();
            // Blanks the box first, or the layers below would show through between the popup's
            // items.
            grid.Fill(layer.box, {});
            grid.Frame(layer.box, Style{}.With(painter.top ? kBold : 0));
        }
        // Items scrolled partly out of view are cut at the viewport, so they cannot spill over the
        // popup's frame or the rows around it.
        grid.SetClip(layer.viewport);
        painter.dx = layer.viewport.x;
        // With the viewport at row 2 and a scroll of 5, an item on row 7 of the layer lands on
        // screen row 4.
        painter.dy = layer.viewport.y - scroll;
        for (const DrawItem& item : layer.items)
            painter.Item(item);
        // A popup's marks sit on its frame, outside the viewport, so the clip has to be lifted
        // before they are drawn.
        grid.ResetClip();
        // Marks for content above and below the view.
        Rect edge = layer.IsPopup() ? layer.box : layer.viewport;
        int markX = edge.Right() - 1;
        if (scroll > 0) grid.Put(markX, edge.y, "▲", Style{}.With(kBold));
        // With 30 rows of content in a view of 20, the lower mark shows at a scroll of 9 and is
        // gone at 10, where the last row is in view.
        if (scroll + layer.viewport.h < layer.contentHeight) {
            grid.Put(markX, edge.Bottom() - 1, "▼", Style{}.With(kBold));
        }
    }
    int statusRow = layout.height - 1;
    Style status = Style{}.With(kReverse);
    // The fill carries the reversed bar across the full width, however short the hints are.
    grid.Fill({0, statusRow, layout.width, 1}, status);
    grid.Put(0, statusRow, StatusLine(state.status, layout.width), status);
}
