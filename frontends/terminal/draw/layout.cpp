/*
 * Turns a tree of widgets into draw items and input targets, grouped in layers: the screen first,
 * then the popups. BuildLayout drives this, and a Placer walks each layer's tree, either measuring
 * a node (emit off, nothing added to the layer) or emitting it at a position. Items are placed in
 * content coordinates that start at 0,0; the layer's box and viewport say where that content sits
 * on the terminal. A step that lacks room sets the placer's squeezed flag, and a single squeezed
 * layer makes BuildLayout drop the whole picture and report a size to ask for instead.
 */
#include "frontends/terminal/draw/layout.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/widgets/animated_value.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/popup_canvas.h"
#include "engine/widgets/slider.h"
#include "frontends/terminal/draw/icons.h"

namespace {

// A measured extent in columns and rows. Containers skip an Empty result without spending spacing
// or a cell on it, while a size with no width but some height, such as a column with fixed lines
// and nothing in it, still takes its rows.
struct Size {
    int w = 0;
    int h = 0;
    bool Empty() const { return w == 0 && h == 0; }
};

// Preferred widths in columns. PlaceLine cuts these down to the room there is, so they are upper
// bounds rather than demands.
constexpr int kSliderWidth = 24;
constexpr int kSwingWidth = 20;
constexpr int kMinInputWidth = 16;
constexpr int kMinWordRoom = 10;  // a label narrower than this squeezes its words
constexpr int kPopupMaxWidth = 72;
constexpr int kPopupMinWidth = 30;
// A popup may be shorter than its content, but not below this many rows unless it needs fewer.
constexpr int kMinPopupRows = 5;
constexpr int kMaxContentWidth = 120;

// What a node is to the layout.
enum class Widget {
    Other,
    Popup,
    Label,
    Button,
    Slider,
    Input,
    Image,
    Swing,
    Background,
    Row,
    Grid,
    Overlay,
    Board,
    Column
};

// The first cast that succeeds decides, so a class derived from another one in this list has to be
// tested before its base. The static_casts in PlaceAs and CollectFace rely on the answer.
Widget Classify(const Node& node) {
    if (dynamic_cast<const PopupCanvas*>(&node)) return Widget::Popup;
    if (dynamic_cast<const Label*>(&node)) return Widget::Label;
    if (dynamic_cast<const Button*>(&node)) return Widget::Button;
    if (dynamic_cast<const Slider*>(&node)) return Widget::Slider;
    if (dynamic_cast<const InputField*>(&node)) return Widget::Input;
    if (dynamic_cast<const Image*>(&node)) return Widget::Image;
    if (dynamic_cast<const AnimatedValue*>(&node)) return Widget::Swing;
    if (dynamic_cast<const ScrollingBackground*>(&node)) return Widget::Background;
    if (dynamic_cast<const Row*>(&node)) return Widget::Row;
    if (dynamic_cast<const Grid*>(&node)) return Widget::Grid;
    if (dynamic_cast<const Overlay*>(&node)) return Widget::Overlay;
    if (dynamic_cast<const Board*>(&node)) return Widget::Board;
    if (dynamic_cast<const Column*>(&node)) return Widget::Column;
    return Widget::Other;
}

// Worked out once per class: the screen is walked 25 times a second, and a chain of
// dynamic casts for every node was most of the cost.
Widget WidgetOf(const Node& node) {
    // Keyed by the dynamic type of the node, so two nodes of the same class share one entry and
    // the casts run when a class is first met.
    static std::unordered_map<const std::type_info*, Widget> known;
    auto [entry, added] = known.try_emplace(&typeid(node), Widget::Other);
    if (added) entry->second = Classify(node);
    return entry->second;
}

// The item refers to the node by address, so the tree has to outlive the layout made from it.
// Callers that don't know the place yet pass an empty rect and let PlaceLine fill it in.
DrawItem MakeItem(ItemKind kind, const Node& node, const Rect& rect) {
    DrawItem item;
    item.kind = kind;
    item.node = &node;
    item.rect = rect;
    return item;
}

// Input reaches widgets through handles; drawing itself never changes them.
Target TargetFor(const Node& node, const Rect& rect) {
    // Only buttons and sliders can be a main action; for another kind of node both casts give null
    // and the flag stays false.
    auto* button = dynamic_cast<const Button*>(&node);
    auto* slider = dynamic_cast<const Slider*>(&node);
    bool main = (button && button->mainAction) || (slider && slider->mainAction);
    return {Ref<Node>(const_cast<Node*>(&node)), rect, {}, main};
}

bool IsWhite(const Color& color) {
    return color.r == 1 && color.g == 1 && color.b == 1;
}

// The style a widget colour gives its text: untinted white is the terminal's own colour.
Style TextStyle(const Color& color) {
    Style style;
    if (!IsWhite(color)) style.fg = ToRgb(color);
    if (color.a < 0.75f) style.attrs |= kDim;
    return style;
}

// A bar's fill takes the tint of a plain backing image inside it (the enemy's quality);
// none, or white, leaves the terminal's usual fill.
Style SliderFillStyle(const Slider& slider) {
    Style style;
    // The first active image without a picture settles the tint, even when it is white; images
    // that show a picture are passed over.
    for (const auto& child : slider.Children()) {
        const auto* backing = dynamic_cast<const Image*>(child.get());
        if (!backing || !backing->ActiveSelf() || !backing->picture.path.empty()) continue;
        if (!IsWhite(backing->color)) style.fg = ToRgb(backing->color);
        break;
    }
    return style;
}

// Each span starts from the label's base style and a span colour replaces just the foreground, so
// dimming and bold carry over. A white span inside a tinted label drops the tint as well.
std::vector<StyledRun> LabelRuns(const Label& label, const Style& base) {
    std::vector<StyledRun> runs;
    for (const TextSpan& span : label.Spans()) {
        Style style = base;
        // White in the mark-up is the terminal's own text colour, so it shows on a light
        // background too.
        if (span.color) style.fg = IsWhite(*span.color) ? std::optional<Rgb>() : ToRgb(*span.color);
        runs.push_back({span.text, style});
    }
    return runs;
}

// A word may change colour halfway, so it runs on across runs.
int LongestWord(const std::vector<StyledRun>& runs) {
    // Counted in terminal columns, not bytes. Spaces and newlines end a word, the end of a run
    // does not: "ab" followed by "cd e" in another colour gives 4.
    int longest = 0;
    int current = 0;
    for (const StyledRun& run : runs) {
        for (const Glyph& glyph : Glyphs(run.text)) {
            bool breaks = glyph.bytes == " " || glyph.bytes == "\n";
            current = breaks ? 0 : current + glyph.width;
            longest = std::max(longest, current);
        }
    }
    return longest;
}

// What a button shows: the pictures and labels inside it.
struct ButtonFace {
    std::vector<StyledRun> runs;
    std::string words;  // its labels' plain text, for when the face is cut short
    // Set when the face holds a plain backing image whose alpha is below 1.
    bool current = false;
    // In columns, with an icon counting as a word of kIconWidth. PlaceButton uses it to tell
    // whether the button has become too narrow.
    int longestWord = 0;
};

// Walks the button's subtree depth first, so the parts line up in tree order however deeply they
// are nested. A hidden child is skipped with everything under it; so are the children of an empty
// label and of a plain backing.
void CollectFace(const Node& node, ButtonFace& face) {
    for (const auto& child : node.Children()) {
        if (!child->ActiveSelf()) continue;
        Widget widget = WidgetOf(*child);
        if (widget == Widget::Label) {
            const auto* label = static_cast<const Label*>(child.get());
            if (label->text.empty()) continue;
            // A blank goes between two parts, not before the first, so the face has no leading
            // space.
            if (!face.runs.empty()) face.runs.push_back({" ", {}});
            if (!face.words.empty()) face.words += " ";
            face.words += label->PlainText();
            std::vector<StyledRun> runs = LabelRuns(*label, TextStyle(label->color));
            face.longestWord = std::max(face.longestWord, LongestWord(runs));
            for (StyledRun& run : runs)
                face.runs.push_back(std::move(run));
        } else if (widget == Widget::Image) {
            const auto* image = static_cast<const Image*>(child.get());
            if (image->picture.path.empty()) {
                // A plain backing: the tab bar marks the open tab by fading it.
                if (image->color.a < 1) face.current = true;
                continue;
            }
            Icon icon = IconFor(image->picture, image->color);
            if (!face.runs.empty()) face.runs.push_back({" ", {}});
            face.runs.push_back({icon.text, icon.style});
            face.longestWord = std::max(face.longestWord, kIconWidth);
        }
        CollectFace(*child, face);
    }
}

class Placer {
public:
    // A null root means the screen is being laid out; otherwise root is the popup this layer
    // belongs to.
    Placer(Layer& layer, const Node* root) : layer_(layer), root_(root) {}

    // Set as soon as a widget lacks room, in a measuring pass too, and not cleared again by the
    // placer. The caller reads it once the layout is done.
    bool squeezed = false;

    // Puts the node with its top left corner at x, y, within width columns, and returns the size
    // it took. A hidden node or a width of zero or less gives an empty size. With emit off the
    // position has no effect on the size, which is why the measuring call passes 0, 0 and can
    // share its result between callers.
    Size Place(const Node& node, int x, int y, int width, bool emit) {
        if (!node.ActiveSelf() || width <= 0) return {};
        if (emit) return PlaceAs(WidgetOf(node), node, x, y, width, true);
        // Rows and grids measure their children before placing them; each size is worked
        // out once.
        auto [entry, added] = measured_.try_emplace({&node, width});
        if (added) entry->second = PlaceAs(WidgetOf(node), node, 0, 0, width, false);
        return entry->second;
    }

private:
    // The width is part of the key because the same node wraps or shrinks differently at each
    // width, as when a row measures a child at full width and then gives it a smaller share.
    struct Key {
        const Node* node;
        int width;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return std::hash<const void*>()(key.node) ^ (static_cast<size_t>(key.width) << 1);
        }
    };

    Size PlaceAs(Widget widget, const Node& node, int x, int y, int width, bool emit) {
        switch (widget) {
            case Widget::Popup:
                // A popup met inside the screen or inside another popup takes no room here; it
                // gets its own layer from PlacePopup. The layer's own popup falls through to the
                // column at the end.
                if (&node != root_) return {};
                break;
            case Widget::Label:
                return PlaceLabel(static_cast<const Label&>(node), x, y, width, emit);
            case Widget::Button:
                return PlaceButton(static_cast<const Button&>(node), x, y, width, emit);
            case Widget::Slider: {
                const auto& slider = static_cast<const Slider&>(node);
                DrawItem item = MakeItem(ItemKind::Slider, node, {});
                float span = slider.maxValue - slider.minValue;
                // Maps the value onto the slider's range: with a minimum of 10, a maximum of 60
                // and a value of 30 the fill is 20 / 50 = 0.4. An empty or reversed range gives 0
                // instead of a division by zero.
                item.fill = span > 0 ? (slider.Value() - slider.minValue) / span : 0;
                item.enabled = slider.interactable;
                item.style = SliderFillStyle(slider);
                return PlaceLine(std::move(item), kSliderWidth, x, y, width, emit);
            }
            case Widget::Input: {
                const auto& input = static_cast<const InputField&>(node);
                DrawItem item = MakeItem(ItemKind::Input, node, {});
                item.text = input.text;
                item.hint = input.placeholder;
                item.enabled = input.interactable;
                // Room for the longest text the field accepts, but at least kMinInputWidth, plus
                // two columns. A limit of 30 asks for 32 columns, a limit of 0 for 18.
                int wanted = std::max(input.characterLimit, kMinInputWidth) + 2;
                return PlaceLine(std::move(item), wanted, x, y, width, emit);
            }
            case Widget::Image:
                return PlaceImage(static_cast<const Image&>(node), x, y, width, emit);
            case Widget::Swing: {
                DrawItem item = MakeItem(ItemKind::Swing, node, {});
                item.fill = static_cast<const AnimatedValue&>(node).position;
                // Marks the item as not taking input, so PlaceLine adds no target for it.
                item.enabled = false;
                return PlaceLine(std::move(item), kSwingWidth, x, y, width, emit);
            }
            // A scrolling background takes no room and yields no item, so its siblings are laid
            // out as if it were not there.
            case Widget::Background:
                return {};
            case Widget::Row: {
                const auto& row = static_cast<const Row&>(node);
                return Framed(node, row.framed, row.title, x, y, width, emit,
                              [&](int ix, int iy, int iw, bool e) {
                                  return PlaceRow(node, row.spacing, ix, iy, iw, e);
                              });
            }
            case Widget::Grid: {
                const auto& grid = static_cast<const Grid&>(node);
                return Framed(node, grid.framed, grid.title, x, y, width, emit,
                              [&](int ix, int iy, int iw, bool e) {
                                  return PlaceGrid(node, grid.columns, ix, iy, iw, e);
                              });
            }
            case Widget::Overlay:
                return PlaceOverlay(node, x, y, width, emit);
            case Widget::Board: {
                const auto& board = static_cast<const Board&>(node);
                return Framed(node, board.framed, board.title, x, y, width, emit,
                              [&](int ix, int iy, int iw, bool e) {
                                  return PlaceBoard(board, ix, iy, iw, e);
                              });
            }
            case Widget::Column: {
                const auto& column = static_cast<const Column&>(node);
                return Framed(node, column.framed, column.title, x, y, width, emit,
                              [&](int ix, int iy, int iw, bool e) {
                                  // The counts taken before the children are placed mark where
                                  // this column's own entries begin, so the cut below leaves
                                  // earlier widgets alone. The cut runs inside the callback,
                                  // before Framed adds the column's frame, and so cannot remove
                                  // that frame.
                                  size_t items = layer_.items.size();
                                  size_t targets = layer_.targets.size();
                                  Size placed = PlaceColumn(node, column.spacing, ix, iy, iw, e);
                                  if (column.lines <= 0) return placed;
                                  if (e) CutBelow(items, targets, iy + column.lines);
                                  // The column reports exactly its fixed number of lines, whether
                                  // its content is longer or shorter, so what stands below it does
                                  // not move as the content changes.
                                  return Size{placed.w, column.lines};
                              });
            }
            case Widget::Other:
                break;
        }
        // Any other node (a popup's own canvas included) stacks its children; a popup's parts
        // stand a line apart.
        int spacing = &node == root_ ? 1 : 0;
        return PlaceColumn(node, spacing, x, y, width, emit);
    }

    // What was placed since `items` and `targets` below the row `limit` goes; a text that
    // crosses it keeps its lines above.
    void CutBelow(size_t items, size_t targets, int limit) {
        // With a limit of 13, a text at row 12 that is 4 rows high ends at 16 and keeps 1 line.
        // Another kind of item that crosses the limit, a nested frame for instance, goes entirely,
        // since it has no lines to shorten.
        auto first = layer_.items.begin() + static_cast<long>(items);
        layer_.items.erase(std::remove_if(first, layer_.items.end(),
                                          [limit](DrawItem& item) {
                                              if (item.rect.Bottom() <= limit) return false;
                                              int kept = limit - item.rect.y;
                                              if (item.kind != ItemKind::Text || kept <= 0)
                                                  return true;
                                              item.lines.resize(static_cast<size_t>(kept));
                                              item.rect.h = kept;
                                              return false;
                                          }),
                           layer_.items.end());
        // Targets are cut by the same limit, so a button that is no longer drawn cannot be reached
        // by input either.
        auto firstTarget = layer_.targets.begin() + static_cast<long>(targets);
        layer_.targets.erase(
            std::remove_if(firstTarget, layer_.targets.end(),
                           [limit](const Target& target) { return target.rect.Bottom() > limit; }),
            layer_.targets.end());
    }

    template <class Inner>
    Size Framed(const Node& node, bool framed, const std::string& title, int x, int y, int width,
                bool emit, Inner inner) {
        // Without a frame the content gets the whole area, and the result is just the content's
        // size.
        if (!framed) return inner(x, y, width, emit);
        if (width < 4) {
            squeezed = true;
            return {};
        }
        // The content goes one cell in from the frame on each side. It has to be placed first
        // because the frame's height follows from it, so the frame comes after its content in the
        // layer's items.
        Size content = inner(x + 1, y + 1, width - 2, emit);
        int titleWidth = title.empty() ? 0 : DisplayWidth(title) + 6;
        // On the screen a frame takes the whole width, so it does not grow and shrink with
        // what it holds (the diary with each entry, the goods with each hour); in a popup it
        // fits its content, as the popup does.
        int natural = std::min(width, std::max(content.w + 2, titleWidth));
        Size size{root_ ? natural : width, content.h + 2};
        if (emit) {
            DrawItem frame = MakeItem(ItemKind::Frame, node, {x, y, size.w, size.h});
            frame.text = title;
            layer_.items.push_back(std::move(frame));
        }
        return size;
    }

    Size PlaceLabel(const Label& label, int x, int y, int width, bool emit) {
        if (label.text.empty()) return {};
        Style base = TextStyle(label.color);
        // A popup's title stands out.
        if (root_ && label.name == "Title" && label.Parent() == root_) base.attrs |= kBold;
        std::vector<StyledRun> runs = LabelRuns(label, base);
        // Words up to kMinWordRoom columns must fit whole. A longer word does not count as
        // squeezed while the label still has that many columns.
        if (width < std::min(LongestWord(runs), kMinWordRoom)) squeezed = true;
        std::vector<StyledLine> lines = WrapRuns(runs, width);
        Size size{0, static_cast<int>(lines.size())};
        for (const StyledLine& line : lines)
            size.w = std::max(size.w, LineWidth(line));
        // A fully transparent label keeps its place, so nothing around it shifts when it fades in
        // or out; it merely emits no item.
        if (emit && label.color.a > 0) {
            DrawItem item = MakeItem(ItemKind::Text, label, {x, y, size.w, size.h});
            item.lines = std::move(lines);
            layer_.items.push_back(std::move(item));
        }
        return size;
    }

    // Builds the face from the widgets inside, adds the key, fits it on one line and puts brackets
    // around it. The children are never placed on their own, so the button is a single item and at
    // most a single target.
    Size PlaceButton(const Button& button, int x, int y, int width, bool emit) {
        ButtonFace face;
        CollectFace(button, face);
        // A button with nothing to show still gets a visible mark to aim at.
        if (face.runs.empty()) face.runs.push_back({"·", {}});
        // The key that presses it, as the game's first choice shows it.
        if (!button.keys.empty()) {
            face.runs.push_back({" ", {}});
            face.runs.push_back({button.keys.front(), Style{}.With(kUnderline)});
        }
        // "[ " text " ]"
        int inner = width - 4;
        // Inner is what remains beside the brackets and their spaces: a width of 20 leaves 16. It
        // is kept at 1 or more so that FitRuns still has a column to work with, even though the
        // layout is already marked as squeezed.
        if (inner < std::min(face.longestWord, kMinWordRoom) || inner < 1) {
            squeezed = true;
            inner = std::max(inner, 1);
        }
        // A control stays on one line: a long name is cut rather than wrapped.
        StyledLine line = FitRuns(face.runs, inner);
        // The button is as wide as its text needs, so a face of 8 columns takes 12 even when 20
        // are offered. PlaceFlow depends on this to put several on a line.
        Size size{std::min(width, LineWidth(line) + 4), 1};
        if (emit) {
            DrawItem item = MakeItem(ItemKind::Button, button, {x, y, size.w, size.h});
            // Must be worked out before the line is moved into the item.
            bool cut = LineWidth(line) < LineWidth(face.runs);
            item.lines = {std::move(line)};
            item.current = face.current;
            item.enabled = button.interactable;
            if (button.interactable) {
                Target target = TargetFor(button, item.rect);
                // The target carries the labels' full plain text when the face was shortened, so
                // the whole name is still available.
                if (cut) target.wholeText = face.words;
                layer_.targets.push_back(std::move(target));
            }
            layer_.items.push_back(std::move(item));
        }
        return size;
    }

    // A one-line widget; it takes input while enabled.
    Size PlaceLine(DrawItem item, int wanted, int x, int y, int width, bool emit) {
        // Widgets of this kind may shrink to 8 columns without complaint; a slider that wants 24
        // is still accepted at 8, but not at 7.
        if (width < std::min(wanted, 8)) squeezed = true;
        Size size{std::min(width, wanted), 1};
        if (emit) {
            item.rect = {x, y, size.w, size.h};
            // TargetFor needs the item's node and rect, so this comes before the item is moved
            // into the layer.
            if (item.enabled) layer_.targets.push_back(TargetFor(*item.node, item.rect));
            layer_.items.push_back(std::move(item));
        }
        return size;
    }

    Size PlaceImage(const Image& image, int x, int y, int width, bool emit) {
        // An image without a picture is a backing and takes no room. Its tint is read by
        // SliderFillStyle and its alpha by CollectFace, when it lies in a slider or a button.
        if (image.picture.path.empty()) return {};
        if (width < kIconWidth) {
            squeezed = true;
            return {};
        }
        if (emit) {
            Icon icon = IconFor(image.picture, image.color);
            DrawItem item = MakeItem(ItemKind::Icon, image, {x, y, kIconWidth, 1});
            item.text = icon.text;
            item.style = icon.style;
            layer_.items.push_back(std::move(item));
        }
        return {kIconWidth, 1};
    }

    // Stacks the children from top to bottom, each offered the full width. Spacing goes in front
    // of a child only after one that took room: with spacing 1, heights 2, empty and 3 give 2 + 1
    // + 3 = 6 rows.
    Size PlaceColumn(const Node& node, int spacing, int x, int y, int width, bool emit) {
        Size size;
        bool first = true;
        const auto& children = node.Children();
        for (size_t i = 0; i < children.size();) {
            int top = first ? y + size.h : y + size.h + spacing;
            // A popup's buttons stand side by side, as many to a line as fit.
            size_t end = i + 1;
            // The run is formed by class, not by visibility, so a hidden button between two shown
            // ones does not break the line; PlaceFlow then skips it. In the screen layer root_ is
            // null, and buttons in a column stay one below the other.
            if (&node == root_ && WidgetOf(*children[i]) == Widget::Button) {
                while (end < children.size() && WidgetOf(*children[end]) == Widget::Button)
                    ++end;
            }
            Size placed = end > i + 1 ? PlaceFlow(children, i, end, x, top, width, emit)
                                      : Place(*children[i], x, top, width, emit);
            i = end;
            // The next child is then offered the same row, since neither the height nor the first
            // flag has changed.
            if (placed.Empty()) continue;
            size.h = top - y + placed.h;
            size.w = std::max(size.w, placed.w);
            first = false;
        }
        return size;
    }

    // Fills lines from the left with one blank column between buttons. In a width of 20, buttons
    // of 8, 9 and 6 put the first two on one line (8 + 1 + 9 = 18), and the third opens a second
    // line because 19 + 6 is more than 20.
    Size PlaceFlow(const std::vector<std::unique_ptr<Node>>& children, size_t begin, size_t end,
                   int x, int y, int width, bool emit) {
        Size size;
        int at = 0;
        int lineTop = 0;
        int lineHeight = 0;
        for (size_t i = begin; i < end; ++i) {
            Size natural = Place(*children[i], 0, 0, width, false);
            if (natural.Empty()) continue;
            // A button at the start of a line is never moved down, so no line stays empty.
            if (at > 0 && at + natural.w > width) {
                lineTop += lineHeight;
                at = 0;
                lineHeight = 0;
            }
            Size placed = Place(*children[i], x + at, y + lineTop, natural.w, emit);
            at += placed.w + 1;
            lineHeight = std::max(lineHeight, placed.h);
            // The running position already includes the gap after the last button, which is not
            // part of the width.
            size.w = std::max(size.w, at - 1);
        }
        size.h = lineTop + lineHeight;
        return size;
    }

    // Every child gets the same corner and width, and the result covers the widest and the tallest
    // of them. Items are added in child order.
    Size PlaceOverlay(const Node& node, int x, int y, int width, bool emit) {
        Size size;
        for (const auto& child : node.Children()) {
            Size placed = Place(*child, x, y, width, emit);
            size.w = std::max(size.w, placed.w);
            size.h = std::max(size.h, placed.h);
        }
        return size;
    }

    // Pins at their scaled positions, kept inside the width; a pin that would cover one
    // placed before it (or touch it side by side) moves down below it.
    Size PlaceBoard(const Board& board, int x, int y, int width, bool emit) {
        // A scale below 0.1, zero and negative ones included, is raised to 0.1, so the board keeps
        // a usable area.
        float scaleX = std::max(board.scaleX, 0.1f);
        float scaleY = std::max(board.scaleY, 0.1f);
        // The area is at least 1 column and at most the width given, which keeps the bounds of the
        // later clamps in order.
        int areaWidth = std::clamp(static_cast<int>(std::lround(board.width * scaleX)), 1, width);
        int areaHeight = std::max(0, static_cast<int>(std::lround(board.height * scaleY)));
        int pinWidth = std::clamp(board.pinWidth, 1, areaWidth);
        if (pinWidth < std::min(board.pinWidth, kMinWordRoom)) squeezed = true;
        // Pin rectangles relative to the board's corner; the entry at each index belongs to the
        // pin at the same index in placed.
        std::vector<Rect> taken;
        std::vector<const BoardPin*> placed;
        Size size{areaWidth, areaHeight};
        for (const auto& child : board.Children()) {
            const auto* pin = dynamic_cast<const BoardPin*>(child.get());
            if (!pin) continue;
            Size natural = Place(*pin, 0, 0, pinWidth, false);
            if (natural.Empty()) continue;
            Rect at{std::clamp(static_cast<int>(std::lround(pin->x * scaleX)), 0,
                               std::max(0, areaWidth - natural.w)),
                    std::max(0, static_cast<int>(std::lround(pin->y * scaleY))), natural.w,
                    natural.h};
            // A move can push the pin onto one that was checked earlier, so the scan repeats until
            // a pass changes nothing. It comes to an end because each move goes further down past
            // one of a fixed set of pins.
            for (bool moved = true; moved;) {
                moved = false;
                for (const Rect& other : taken) {
                    // Equality counts as touching: beside a pin at column 0 that is 5 wide,
                    // another at column 5 is moved down, while one at column 6 keeps its row.
                    // Vertically, pins may stand directly on top of each other.
                    bool across = at.x <= other.x + other.w && other.x <= at.x + at.w;
                    bool down = at.y < other.y + other.h && other.y < at.y + at.h;
                    if (!across || !down) continue;
                    at.y = other.y + other.h;
                    moved = true;
                }
            }
            taken.push_back(at);
            placed.push_back(pin);
            // Pins that were pushed down can reach below the scaled area, and the board grows to
            // hold them.
            size.h = std::max(size.h, at.y + at.h);
        }
        if (emit) {
            // The ground needs the final height and the final pin positions, so it waits until
            // every pin has its place; it goes into the items ahead of the pins.
            if (!board.ground.empty()) EmitGround(board, x, y, {areaWidth, size.h}, taken);
            for (size_t i = 0; i < placed.size(); ++i)
                Place(*placed[i], x + taken[i].x, y + taken[i].y, pinWidth, true);
        }
        return size;
    }

    // The ground around the pins: a sparse, dim pattern so the board reads as a map.
    void EmitGround(const Board& board, int x, int y, Size area, const std::vector<Rect>& pins) {
        auto underPin = [&](int column, int row) {
            for (const Rect& pin : pins) {
                // One column on either side of a pin stays blank too, so the dots do not run into
                // its text.
                if (column >= pin.x - 1 && column <= pin.x + pin.w && row >= pin.y &&
                    row < pin.y + pin.h)
                    return true;
            }
            return false;
        };
        DrawItem ground = MakeItem(ItemKind::Text, board, {x, y, area.w, area.h});
        Style dim = Style{}.With(kDim);
        for (int row = 0; row < area.h; ++row) {
            std::string line;
            for (int column = 0; column < area.w; ++column) {
                // Dots stand on even rows, 8 columns apart, and shift by 4 from one dotted row to
                // the next: columns 0, 8, 16 on row 0, then 4, 12, 20 on row 2.
                bool dot = row % 2 == 0 && (column + row * 2) % 8 == 0 && !underPin(column, row);
                // Each step adds one cell, so the ground text has to be one column wide for the
                // row to come out at the area's width.
                line += dot ? board.ground : " ";
            }
            ground.lines.push_back({StyledRun{line, dim}});
        }
        layer_.items.push_back(std::move(ground));
    }

    // The children that show at this width, with the width each would take.
    std::vector<std::pair<const Node*, int>> Shown(const Node& node, int width) {
        // Children that take no room are left out, so rows spend no spacing on them and grids no
        // cell.
        std::vector<std::pair<const Node*, int>> shown;
        for (const auto& child : node.Children()) {
            Size size = Place(*child, 0, 0, width, false);
            if (!size.Empty()) shown.emplace_back(child.get(), size.w);
        }
        return shown;
    }

    Size PlaceRow(const Node& node, int spacing, int x, int y, int width, bool emit) {
        std::vector<std::pair<const Node*, int>> shown = Shown(node, width);
        if (shown.empty()) return {};
        // The gaps come off first; what remains is shared among the children.
        int room = width - spacing * static_cast<int>(shown.size() - 1);
        std::vector<int> natural;
        for (const auto& entry : shown)
            natural.push_back(entry.second);
        // Narrow children keep their width; the wide ones share what is left.
        std::vector<int> widths(shown.size());
        // Going from the narrowest to the widest lets what a narrow child leaves unused pass to
        // the wider ones. With room 30 and natural widths 4, 20 and 20, the first share is 10 and
        // 4 of it is used; the remaining 26 splits into 13 and 13.
        std::vector<size_t> order(shown.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return natural[a] < natural[b]; });
        int left = std::max(room, 0);
        for (size_t k = 0; k < order.size(); ++k) {
            int share = left / static_cast<int>(order.size() - k);
            widths[order[k]] = std::min(natural[order[k]], share);
            // Dividing what is left afresh each time hands rounding leftovers to later children:
            // 27 columns for two wide children become 13 and 14.
            left -= widths[order[k]];
        }
        Size size;
        int at = x;
        for (size_t i = 0; i < shown.size(); ++i) {
            Size placed = Place(*shown[i].first, at, y, widths[i], emit);
            size.h = std::max(size.h, placed.h);
            // Steps by the width assigned rather than the width the child reported, so the
            // positions follow from the shares alone.
            at += widths[i] + spacing;
        }
        size.w = std::min(width, at - spacing - x);
        return size;
    }

    Size PlaceGrid(const Node& node, int columns, int x, int y, int width, bool emit) {
        columns = std::max(columns, 1);
        // One blank column separates the cells. A width of 40 with 3 columns gives (40 - 2) / 3 =
        // 12, with cells at offsets 0, 13 and 26; what the division leaves over stays free on the
        // right.
        int cellWidth = (width - (columns - 1)) / columns;
        if (cellWidth < 1) {
            squeezed = true;
            return {};
        }
        std::vector<std::pair<const Node*, int>> shown = Shown(node, cellWidth);
        Size size;
        int rowTop = y;
        for (size_t start = 0; start < shown.size(); start += static_cast<size_t>(columns)) {
            // Each row is as high as its tallest cell, so rows may differ in height while the
            // column positions stay the same throughout.
            int rowHeight = 0;
            for (size_t i = start; i < std::min(shown.size(), start + columns); ++i) {
                int column = static_cast<int>(i - start);
                Size placed =
                    Place(*shown[i].first, x + column * (cellWidth + 1), rowTop, cellWidth, emit);
                rowHeight = std::max(rowHeight, placed.h);
                size.w = std::max(size.w, column * (cellWidth + 1) + placed.w);
            }
            rowTop += rowHeight;
        }
        size.h = rowTop - y;
        return size;
    }

    Layer& layer_;
    // Null for the screen. In a popup it switches on the popup's own look: frames that fit their
    // content, a bold title, a line between parts and buttons side by side.
    const Node* root_;
    // Sizes are held for the life of the placer, so the tree must not change while one is in use.
    std::unordered_map<Key, Size, KeyHash> measured_;
};

// Lays the screen out; true when something did not get the room it needs.
bool PlaceScreen(const Node& scene, int width, int height, Layer& layer) {
    // TargetFor is borrowed here just for its handle to the node; the empty rect is not used.
    layer.root = TargetFor(scene, {}).node;
    // The terminal's last row is left out of the layer.
    layer.box = {0, 0, width, height - 1};
    // Lines longer than this are hard to read; a wide terminal centres the screen instead.
    int contentWidth = std::min(width, kMaxContentWidth);
    // On a terminal 200 columns wide the content takes 120 and starts at column 40. The items
    // themselves still count from 0.
    layer.viewport = {(width - contentWidth) / 2, 0, contentWidth, height - 1};
    Placer placer(layer, nullptr);
    // This is the full height of the content, which may exceed the viewport; that alone does not
    // count as squeezed.
    layer.contentHeight = placer.Place(scene, 0, 0, contentWidth, true).h;
    return placer.squeezed;
}

bool PlacePopup(const Node& popup, int index, int width, int height, Layer& layer) {
    layer.root = TargetFor(popup, {}).node;
    layer.popup = true;
    int maxWidth = std::min(kPopupMaxWidth, width - 4);
    // The first pass finds how wide the popup's content would like to be. It adds nothing to the
    // layer, and its squeezed flag is not consulted, since the verdict belongs to the pass at the
    // final width.
    Placer measure(layer, &popup);
    int natural = measure.Place(popup, 0, 0, maxWidth - 4, false).w;
    // Two columns on each side go to the border and a margin. Content of 20 columns asks for 24
    // and is raised to 30, which leaves 26 inside; the lower bound drops along with maxWidth so
    // that the clamp stays valid.
    int boxWidth = std::clamp(natural + 4, std::min(kPopupMinWidth, maxWidth), maxWidth);
    Placer placer(layer, &popup);
    layer.contentHeight = placer.Place(popup, 0, 0, boxWidth - 4, true).h;
    int screenRows = height - 1;
    int boxHeight = std::min(layer.contentHeight + 2, screenRows);
    // Each popup sits a little lower and to the right of the one below it.
    int shift = index % 6;
    int left = std::clamp((width - boxWidth) / 2 + shift * 2, 0, std::max(0, width - boxWidth));
    int top =
        std::clamp((screenRows - boxHeight) / 2 + shift, 0, std::max(0, screenRows - boxHeight));
    layer.box = {left, top, boxWidth, boxHeight};
    layer.viewport = {left + 2, top + 1, boxWidth - 4, boxHeight - 2};
    return placer.squeezed || boxHeight < std::min(layer.contentHeight + 2, kMinPopupRows) ||
           maxWidth < 8;
}

// A trial run into a throwaway layer. The height does not affect the answer, because PlaceScreen
// reports a lack of width.
bool Fits(const Node& scene, int width, int height) {
    Layer layer;
    return !PlaceScreen(scene, width, height, layer);
}

}  // namespace

// The result has the screen as its first layer and one more layer for each popup, in order. If
// tooSmall is set, it holds a single blank layer, and needWidth and needHeight are filled in.
Layout BuildLayout(const Node& scene, int width, int height,
                   const std::vector<const Node*>& extraPopups) {
    Layout layout;
    layout.width = width;
    layout.height = height;
    Layer screen;
    bool squeezed = width < kMinWidth || height < kMinHeight;
    if (!squeezed) squeezed = PlaceScreen(scene, width, height, screen);
    // Added even when no layout was tried, so the branch for a small terminal has a first layer to
    // replace.
    layout.layers.push_back(std::move(screen));

    std::vector<PopupCanvas*> canvases = ShownPopups(scene);
    std::vector<const Node*> popups(canvases.begin(), canvases.end());
    // The extra popups follow the scene's own, so they come later in the layers and their offset
    // continues from there.
    popups.insert(popups.end(), extraPopups.begin(), extraPopups.end());
    // The first popup that does not fit ends the loop, as the layers built so far are thrown away
    // anyway.
    for (size_t i = 0; i < popups.size() && !squeezed; ++i) {
        Layer layer;
        squeezed = PlacePopup(*popups[i], static_cast<int>(i), width, height, layer);
        layout.layers.push_back(std::move(layer));
    }

    if (squeezed) {
        layout.tooSmall = true;
        layout.layers.resize(1);
        layout.layers[0] = Layer{};
        layout.needWidth = std::max(width, kMinWidth);
        layout.needHeight = std::max(height, kMinHeight);
        // The narrowest width the screen fits, found by halving.
        int low = layout.needWidth;
        // The upper end of the search. If the screen does not fit even there, that width is
        // reported as it stands.
        int high = std::max(low, 400);
        if (!Fits(scene, high, layout.needHeight)) {
            layout.needWidth = high;
        } else {
            // Halving assumes that a screen which fits at one width also fits at a wider one. From
            // 80 and 400, a fit at 240 lowers the upper end to 240, and a miss at 100 would raise
            // the lower end to 101; the two meet at the answer.
            while (low < high) {
                int middle = (low + high) / 2;
                if (Fits(scene, middle, layout.needHeight)) {
                    high = middle;
                } else {
                    low = middle + 1;
                }
            }
            layout.needWidth = low;
        }
    }
    return layout;
}
