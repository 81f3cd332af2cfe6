/*
 * Builds small widget trees and checks what the terminal front end draws from them. BuildLayout
 * turns a tree and a terminal size into layers with boxes, viewports and input targets, and Paint
 * writes those layers, together with the focus, hold, scroll and status of a ViewState, into a
 * CellGrid. The tests then compare row text, or the glyph and style of single cells. Most go
 * through the Draw helper; those that need layers, targets or scroll ranges call BuildLayout, and
 * Paint where they need cells. Expected columns and rows are written out by hand, so a change to a
 * helper or to the shared fixture shifts them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/animated_value.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/popup_canvas.h"
#include "engine/widgets/slider.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/paint.h"
#include "frontends/terminal/input/front_end_texts.h"

namespace {

// The colour that the word lime in the label markup must resolve to.
constexpr Rgb kLime{0, 255, 0};

// The layout is built anew on each call, so a test can change its tree between two calls and
// compare the grids. The layout is gone on return; a test that needs it has to build its own.
CellGrid Draw(const Node& root, int width, int height, const ViewState& state = {}) {
    Layout layout = BuildLayout(root, width, height);
    CellGrid grid;
    Paint(layout, state, grid);
    return grid;
}

// The row's text without the blanks at its end.
std::string Row(const CellGrid& grid, int y) {
    // The text is UTF-8, so an offset in it is a byte and not a column once a frame or Cyrillic
    // letter comes before it. Tests that need an exact column ask the grid with At instead.
    std::string text = grid.RowText(y);
    // The empty check comes first because back() on an empty string is undefined; a blank row ends
    // up as "".
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The caption is a child label rather than a property of the button, and the reference returned
// lets a test add pictures or change the state afterwards.
Button& AddButton(Node& parent, const std::string& name, const std::string& shown) {
    auto& button = parent.Add<Button>(name);
    button.Add<Label>("Label", shown);
    return button;
}

// The popup comes with one OK button of its own, so a test that counts buttons or targets must
// include it. More buttons can be added through the returned reference.
PopupCanvas& AddPopup(Node& parent, const std::string& title, const std::string& text, int order) {
    auto& popup = parent.Add<PopupCanvas>("Popup");
    popup.sortingOrder = order;
    popup.Add<Label>("Title", title);
    popup.Add<Label>("Text", text);
    AddButton(popup, "Close", "OK");
    return popup;
}

// One of each container and the common widgets, stacked in a plain node.
struct Fixture {
    // The tree belongs to root; the two pointers below refer to widgets inside it and are good
    // only while the fixture lives.
    Node root{"Screen"};
    Slider* slider = nullptr;
    Button* go = nullptr;

    // The order of the children fixes the rows the tests name: the framed bag takes 0 to 3, the
    // buttons 4, the grid 5 and 6, the overlay 7 and the slider 8. Inserting a widget or moving
    // one means updating those numbers.
    Fixture() {
        auto& bag = root.Add<Column>("Bag");
        bag.framed = true;
        bag.title = "Bag";
        bag.Add<Label>("One", "one");
        bag.Add<Label>("Two", "<color=lime>two</color> 3");
        // The leading colons are needed because the Row function above hides the widget type of
        // the same name inside this namespace.
        auto& row = root.Add<::Row>("Actions");
        go = &AddButton(row, "Go", "Go");
        AddButton(row, "Stop", "Стоп");
        auto& grid = root.Add<Grid>("Cells");
        grid.columns = 2;
        grid.Add<Label>("A", "a");
        grid.Add<Label>("B", "b");
        grid.Add<Label>("C", "c");
        // Children of an overlay share one place and later ones cover earlier ones, so "yy" over
        // "xxxx" reads "yyxx".
        auto& overlay = root.Add<Overlay>("Stack");
        overlay.Add<Label>("Under", "xxxx");
        overlay.Add<Label>("Over", "yy");
        slider = &root.Add<Slider>("Hold");
        // With a value of 50 out of 100 half the bar is filled, which makes column 1 of row 8 a
        // filled cell; the colour tests read the fill there.
        slider->maxValue = 100;
        slider->SetValue(50);
    }
};

TEST(Renderer, PlacesContainersAndWidgets) {
    Fixture fixture;
    ViewState state;
    state.status = {{"Enter press", 0}};
    CellGrid grid = Draw(fixture.root, 40, 20, state);
    // On the screen a frame spans the width, whatever it holds.
    auto line = [](int count) {
        // The glyph takes several bytes in UTF-8, so it is appended as a string; the
        // std::string(count, char) form used for spaces can't repeat it.
        std::string drawn;
        for (int i = 0; i < count; ++i)
            drawn += "─";
        return drawn;
    };
    // The corner, dash and title with its blanks take 7 columns, then 32 dashes and the corner
    // make 40. The rows below add up the same way, with the colour tags of "two" taking no
    // columns.
    EXPECT_EQ(Row(grid, 0), "┌─ Bag " + line(32) + "┐");
    EXPECT_EQ(Row(grid, 1), "│one" + std::string(35, ' ') + "│");
    EXPECT_EQ(Row(grid, 2), "│two 3" + std::string(33, ' ') + "│");
    EXPECT_EQ(Row(grid, 3), "└" + line(38) + "┘");
    EXPECT_EQ(Row(grid, 4), "[ Go ] [ Стоп ]");
    EXPECT_EQ(Row(grid, 5), "a                   b");
    EXPECT_EQ(Row(grid, 6), "c");
    EXPECT_EQ(Row(grid, 7), "yyxx");
    EXPECT_EQ(Row(grid, 8), "[███████████░░░░░░░░░░░]");
    EXPECT_EQ(grid.At(0, 9).glyph, " ");
    // The key hints live on the last row, in reverse video.
    EXPECT_EQ(Row(grid, 19), " Enter press");
    EXPECT_TRUE(grid.At(0, 19).style.attrs & kReverse);
}

TEST(Renderer, ColourMarkupColoursOnlyItsSpan) {
    Fixture fixture;
    CellGrid grid = Draw(fixture.root, 40, 20);
    // Column 0 is the frame, so "two" fills columns 1 to 3, column 4 is the blank and column 5 the
    // uncoloured "3".
    for (int x = 1; x <= 3; ++x)
        EXPECT_EQ(grid.At(x, 2).style.fg, kLime) << x;
    EXPECT_FALSE(grid.At(5, 2).style.fg);
    EXPECT_FALSE(grid.At(1, 1).style.fg);

    // White, by name or as #FFFFFF, is the terminal's own colour, so a light theme shows it.
    Node root("Screen");
    root.Add<Label>("Price", "<color=#FFFFFF>12</color> <color=white>₽</color>");
    CellGrid plain = Draw(root, 40, 12);
    EXPECT_EQ(Row(plain, 0), "12 ₽");
    for (int x = 0; x < 4; ++x)
        EXPECT_FALSE(plain.At(x, 0).style.fg) << x;
}

TEST(Renderer, FocusAndHoldShowOnTheirWidgets) {
    Fixture fixture;
    ViewState state;
    state.focus = Ref<Node>(fixture.go);
    state.held = Ref<Node>(fixture.slider);
    CellGrid grid = Draw(fixture.root, 40, 20, state);
    // "[ Go ]" covers columns 0 to 5, so both its bracket and its caption must be reversed, while
    // column 7 already belongs to the next button.
    EXPECT_TRUE(grid.At(0, 4).style.attrs & kReverse);
    EXPECT_TRUE(grid.At(3, 4).style.attrs & kReverse);
    EXPECT_FALSE(grid.At(7, 4).style.attrs & kReverse);
    // A held slider fills in another colour than a resting one.
    Rgb resting = *Draw(fixture.root, 40, 20).At(1, 8).style.fg;
    EXPECT_NE(*grid.At(1, 8).style.fg, resting);
}

TEST(Renderer, ABarFillsInTheTintOfItsPlainBackingImage) {
    Fixture fixture;
    // Dereferencing fg requires the cell to have a colour set, which holds for a filled cell of
    // the bar but not for plain text.
    Rgb usual = *Draw(fixture.root, 40, 20).At(1, 8).style.fg;
    auto& backing = fixture.slider->Add<Image>("Fill");
    EXPECT_EQ(*Draw(fixture.root, 40, 20).At(1, 8).style.fg, usual) << "white keeps the usual fill";
    backing.SetColor(Color::FromBytes(55, 164, 157));
    EXPECT_EQ(*Draw(fixture.root, 40, 20).At(1, 8).style.fg, (Rgb{55, 164, 157}));
    // The picture has a path but is marked as not found, and even so the image no longer counts as
    // a plain backing.
    backing.SetPicture(Picture{"Image/x", false, {}});
    EXPECT_EQ(*Draw(fixture.root, 40, 20).At(1, 8).style.fg, usual) << "a picture is no backing";
}

TEST(Renderer, PopupIsAFramedBoxAboveTheScreen) {
    Fixture fixture;
    AddButton(AddPopup(fixture.root, "Note", "Hello", 0), "Use", "Use");
    CellGrid grid = Draw(fixture.root, 40, 20);
    // 30 wide, 7 high, centred over the 19 rows above the status line.
    EXPECT_EQ(grid.At(5, 6).glyph, "┌");
    // In 40 columns the box starts at (40 - 30) / 2 = 5 and ends at 5 + 30 - 1 = 34; in 19 rows it
    // starts at (19 - 7) / 2 = 6 and ends at row 12.
    EXPECT_EQ(grid.At(34, 6).glyph, "┐");
    EXPECT_EQ(grid.At(5, 12).glyph, "└");
    // The screen still shows beside the box. Cutting by bytes works here because these four
    // characters are ASCII.
    EXPECT_EQ(Row(grid, 7).substr(0, 4), "yyxx");
    EXPECT_NE(Row(grid, 7).find("│ Note"), std::string::npos);
    EXPECT_TRUE(grid.At(7, 7).style.attrs & kBold);
    EXPECT_NE(Row(grid, 9).find("│ Hello"), std::string::npos);
    // Its buttons share a line.
    EXPECT_NE(Row(grid, 11).find("│ [ OK ] [ Use ]"), std::string::npos);
    // The box hides the slider where it covers it.
    EXPECT_EQ(grid.At(10, 8).glyph, " ");
}

TEST(Renderer, PopupsStackBySortingOrderAndTemplatesStayHidden) {
    Node root("Screen");
    AddPopup(root, "High", "made first", 5);
    AddPopup(root, "Low", "made second", -3);
    AddPopup(root, "Template", "never shown", 9).SetActive(false);
    // Layer 0 is the screen, then popups follow by rising sortingOrder: -3 comes before 5 although
    // it was made later. The inactive one gets no layer despite its order of 9.
    Layout layout = BuildLayout(root, 60, 24);
    ASSERT_EQ(layout.layers.size(), 3u);
    EXPECT_FALSE(layout.layers[0].IsPopup());
    EXPECT_EQ(layout.layers[1].root->Find<Label>("Title")->text, "Low");
    EXPECT_EQ(layout.layers[2].root->Find<Label>("Title")->text, "High");
    CellGrid grid;
    Paint(layout, {}, grid);
    std::string all;
    for (int y = 0; y < grid.Height(); ++y)
        all += grid.RowText(y) + "\n";
    EXPECT_NE(all.find("High"), std::string::npos);
    EXPECT_EQ(all.find("never shown"), std::string::npos);
    // Only the topmost popup's widgets take input.
    EXPECT_EQ(layout.layers[2].targets.size(), 1u);
}

TEST(Renderer, LongPopupTextWrapsAndScrolls) {
    Node root("Screen");
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "word" + std::to_string(i) + " ";
    AddPopup(root, "Long", text, 0);
    Layout layout = BuildLayout(root, 40, 14);
    const Layer& popup = layout.layers.back();
    // Bottom() is one past the last row of the box, so 13 keeps the popup off row 13, where the
    // status line is.
    EXPECT_LE(popup.box.Bottom(), 13);
    EXPECT_GT(popup.contentHeight, popup.viewport.h);
    ViewState state;
    CellGrid top;
    Paint(layout, state, top);
    EXPECT_EQ(top.At(popup.box.Right() - 1, popup.box.Bottom() - 1).glyph, "▼");
    // This is the furthest useful scroll: it puts the last content row, which holds the buttons,
    // on the last row of the viewport. The arrow then moves from the bottom corner to the top one.
    state.popupScroll = popup.contentHeight - popup.viewport.h;
    CellGrid bottom;
    Paint(layout, state, bottom);
    EXPECT_NE(bottom.RowText(popup.viewport.Bottom() - 1).find("[ OK ]"), std::string::npos);
    EXPECT_EQ(bottom.At(popup.box.Right() - 1, popup.box.y).glyph, "▲");
}

TEST(Renderer, NarrowRowKeepsShortChildrenAndWrapsTheLongOnes) {
    Node root("Screen");
    auto& row = root.Add<::Row>("Row");
    row.Add<Label>("Short", "Вес:");
    row.Add<Label>("Long", "очень длинный текст журнала, который не влезает");
    // The first four words of the long text take 28 columns with their blanks; the next would need
    // 36, one more than the 35 available, so it wraps and is indented to the label's own column.
    CellGrid grid = Draw(root, 40, 12);
    // 4 columns for the short one, a space, the other 35 for the long one.
    EXPECT_EQ(Row(grid, 0), "Вес: очень длинный текст журнала,");
    EXPECT_EQ(Row(grid, 1), "     который не влезает");
}

TEST(Renderer, ButtonsInANarrowRowAreCutOnOneLine) {
    Node root("Screen");
    auto& row = root.Add<::Row>("Worn");
    AddButton(row, "Weapon", "Оружие: Самопал");
    AddButton(row, "Head", "Шлем: Вязаная шапка");
    AddButton(row, "Body", "Броня: Ватник");
    AddButton(row, "Backpack", "Рюкзак: Школьный\nранец");
    // Uncut, the four buttons need 19 + 23 + 17 + 26 columns and 3 blanks, 88 in all. The two
    // longest are cut to 20 and 21, which gives exactly 80, and the shorter two stay whole. The
    // line break inside the last caption must not open a second row.
    CellGrid grid = Draw(root, 80, 24);
    EXPECT_EQ(Row(grid, 0),
              "[ Оружие: Самопал ] [ Шлем: Вязаная ш… ] [ Броня: Ватник ] [ Рюкзак: Школьный… ]");
    EXPECT_EQ(Row(grid, 1), "") << "nothing wraps onto a second line";
}

TEST(Renderer, NarrowHintLineDropsItsLeastImportantHintsFirst) {
    Node root("Screen");
    ViewState state;
    state.status = KeyHints(Hint::Move, false, Wording::Russian);
    struct Case {
        int width;
        std::string line;
    };
    // The whole line takes 72 columns. Without the paging hint it takes 52, without the key list
    // as well exactly 40, which still fits the third case, and without the movement hint 23.
    // Importance is thus not the order on the line: Enter and Q outlast the hint at its start.
    const Case cases[] = {
        {80, " Tab ←↑↓→ выбор · Enter нажать · PgUp/PgDn листать · ? клавиши · Q выход"},
        {60, " Tab ←↑↓→ выбор · Enter нажать · ? клавиши · Q выход"},
        {40, " Tab ←↑↓→ выбор · Enter нажать · Q выход"},
        {32, " Enter нажать · Q выход"},
    };
    for (const Case& c : cases) {
        CellGrid grid = Draw(root, c.width, 12, state);
        EXPECT_EQ(Row(grid, 11), c.line) << c.width;
    }
}

TEST(Renderer, ShownAndHiddenPanelsTakeNoRoom) {
    Node root("Screen");
    root.Add<Label>("First", "first");
    auto& tab = root.Add<Column>("Tab");
    tab.Add<Label>("Inside", "inside");
    root.Add<Label>("Last", "last");
    EXPECT_EQ(Row(Draw(root, 40, 12), 1), "inside");
    // The hidden column leaves no blank row behind, so "last" moves up to row 1.
    tab.SetActive(false);
    CellGrid grid = Draw(root, 40, 12);
    EXPECT_EQ(Row(grid, 0), "first");
    EXPECT_EQ(Row(grid, 1), "last");
}

TEST(Renderer, PicturesShowTheirKindTintAndFallback) {
    struct Case {
        std::string path;
        bool found;
        Color tint;
        std::string shown;
        Rgb colour;
    };
    // The folder in the path selects the glyph and its own colour, and a tint other than the
    // default replaces that colour. The knife appears twice to show that a picture not found gives
    // the question mark whatever its path says. The last case is a folder with no glyph of its
    // own.
    const Case cases[] = {
        {"Image/Оружие/Нож", true, Color::FromBytes(255, 0, 0), "[†]", {255, 0, 0}},
        {"Image/Расходники/Тушенка", true, Color{}, "[♥]", {230, 120, 120}},
        {"Image/Персонажи/Герой0", true, Color::FromBytes(0, 0, 255), "[☺]", {0, 0, 255}},
        {"Image/Персонажи/Герой3", true, Color{}, "[♂]", {120, 170, 230}},
        {"Image/Оружие/Нож", false, Color{}, "[?]", {255, 0, 255}},
        {"Image/Интерфейс/Рамка", true, Color{}, "[▪]", {150, 150, 150}},
    };
    for (const Case& c : cases) {
        Node root("Screen");
        auto& image = root.Add<Image>("Picture");
        image.picture.path = c.path;
        image.picture.found = c.found;
        image.color = c.tint;
        CellGrid grid = Draw(root, 40, 12);
        EXPECT_EQ(Row(grid, 0), c.shown) << c.path;
        EXPECT_EQ(grid.At(1, 0).style.fg, c.colour) << c.path;
    }
}

TEST(Renderer, ButtonsShowPicturesDisabledStateAndTheOpenTab) {
    Node root("Screen");
    auto& tabs = root.Add<::Row>("Tabs");
    auto& open = AddButton(tabs, "Open", "Bag");
    // A half-transparent image behind the caption is what marks the open tab, and the underline
    // checked below comes from it.
    open.Add<Image>("Back").color.a = 0.5f;
    auto& shut = AddButton(tabs, "Shut", "Map");
    shut.interactable = false;
    auto& cell = root.Add<Button>("Cell");
    auto& picture = cell.Add<Image>("Item");
    // This button has no label, so the glyph of its picture takes the caption's place, brackets
    // inside brackets.
    picture.picture = {"Image/Шлем/Каска", true, {}};
    CellGrid grid = Draw(root, 40, 12);
    EXPECT_EQ(Row(grid, 0), "[ Bag ] [ Map ]");
    // "[ Bag ]" takes 7 columns and a blank follows, so column 2 is the B of the first caption and
    // column 10 the M of the second.
    EXPECT_TRUE(grid.At(2, 0).style.attrs & kUnderline);
    EXPECT_TRUE(grid.At(10, 0).style.attrs & kDim);
    EXPECT_EQ(Row(grid, 1), "[ [∩] ]");
    Layout layout = BuildLayout(root, 40, 12);
    EXPECT_EQ(layout.layers[0].targets.size(), 2u);  // the disabled button takes no input
}

TEST(Renderer, InputFieldShowsTextPlaceholderAndCursor) {
    Node root("Screen");
    auto& input = root.Add<InputField>("Name");
    input.placeholder = "Имя";
    CellGrid empty = Draw(root, 40, 12);
    // The prefix length is taken from the string itself because substr counts bytes and each
    // Cyrillic letter takes two.
    EXPECT_EQ(empty.RowText(0).substr(0, std::string("[Имя").size()), "[Имя");
    EXPECT_TRUE(empty.At(1, 0).style.attrs & kDim);
    input.text = "Вася";
    ViewState state;
    state.focus = Ref<Node>(&input);
    CellGrid typed = Draw(root, 40, 12, state);
    EXPECT_EQ(typed.RowText(0).substr(0, std::string("[Вася").size()), "[Вася");
    // The bracket is column 0 and the four letters are columns 1 to 4, so the cursor stands right
    // after them in column 5.
    EXPECT_TRUE(typed.At(5, 0).style.attrs & kReverse);
    // A name as long as the field allows shows whole when not typed in, and from its end
    // (where the typing happens) while it is.
    input.characterLimit = 24;
    input.text = "Абвгдеёжзийклмнопрстуфхц";
    CellGrid whole = Draw(root, 40, 12);
    EXPECT_EQ(whole.RowText(0).substr(0, std::string("[" + input.text + "]").size()),
              "[" + input.text + "]");
    // The name has 24 letters, as many as the limit. The cursor needs a cell after the last one,
    // so the first letter scrolls out and the text begins with the second.
    CellGrid typing = Draw(root, 40, 12, state);
    EXPECT_EQ(typing.RowText(0).substr(0, std::string("[бвгд").size()), "[бвгд");
}

TEST(Renderer, SwayingBarShowsItsPosition) {
    Node root("Screen");
    auto& swing = root.Add<AnimatedValue>("Lock");
    // The expected columns match a track of 20 cells with the position rounded down: 0.99 × 20 =
    // 19.8 gives column 19, so the mark stays on the track near its end.
    for (auto [position, at] : {std::pair{0.0, 0}, {0.5, 10}, {0.99, 19}}) {
        swing.position = position;
        CellGrid grid = Draw(root, 40, 12);
        EXPECT_EQ(grid.At(at, 0).glyph, "◆") << position;
        // Looks at a cell without the mark: column 0, or column 1 when the mark itself is in
        // column 0.
        EXPECT_EQ(grid.At(at == 0 ? 1 : 0, 0).glyph, "─");
    }
}

TEST(Renderer, TooSmallTerminalSaysSoAndNeverBreaks) {
    Fixture fixture;
    // 31×40 fails by its width alone and 80×11 by its height alone, while 0×0 and 1×1 check that
    // painting copes with next to no cells.
    for (auto [width, height] : {std::pair{20, 5}, {1, 1}, {0, 0}, {31, 40}, {80, 11}}) {
        Layout layout = BuildLayout(fixture.root, width, height);
        EXPECT_TRUE(layout.tooSmall) << width << "x" << height;
        CellGrid grid;
        Paint(layout, {}, grid);
        EXPECT_EQ(grid.Width(), width);
    }
    Layout layout = BuildLayout(fixture.root, 26, 20);
    CellGrid grid;
    Paint(layout, {}, grid);
    std::string all;
    for (int y = 0; y < grid.Height(); ++y)
        all += grid.RowText(y);
    EXPECT_NE(all.find("too small"), std::string::npos);
    // The size in the notice has the width raised from 26 to 32 and the height left at the 20 rows
    // the terminal has.
    EXPECT_NE(all.find("32×20"), std::string::npos);
}

TEST(Renderer, TooSmallNoticeSpeaksTheChosenLanguage) {
    Fixture fixture;
    struct Case {
        Wording wording;
        bool russian;
        bool english;
    } cases[] = {
        {Wording::English, false, true},
        {Wording::Russian, true, false},
        {Wording::Both, true, true},
    };
    // The full notice, and the short one of a really small terminal.
    for (int width : {26, 8}) {
        for (const Case& c : cases) {
            Layout layout = BuildLayout(fixture.root, width, 20);
            ViewState state;
            state.wording = c.wording;
            CellGrid grid;
            Paint(layout, state, grid);
            std::string all;
            for (int y = 0; y < grid.Height(); ++y)
                all += grid.RowText(y);
            // Cyrillic letters all start with one of these two bytes in UTF-8.
            bool russian = all.find_first_of("\xD0\xD1") != std::string::npos;
            // Leaving out the first letter lets both "Small" and "small" match. The word has to
            // stay in one piece on a row, even in the 8-column notice.
            bool english = all.find("mall") != std::string::npos;
            EXPECT_EQ(russian, c.russian) << width << ": " << all;
            EXPECT_EQ(english, c.english) << width << ": " << all;
        }
    }
}

TEST(Renderer, TallScreenScrollsInsteadOfBeingTooSmall) {
    Node root("Screen");
    for (int i = 0; i < 30; ++i)
        root.Add<Label>("Line" + std::to_string(i), "line " + std::to_string(i));
    Layout layout = BuildLayout(root, 40, 12);
    EXPECT_FALSE(layout.tooSmall);
    EXPECT_EQ(layout.layers[0].contentHeight, 30);
    ViewState state;
    state.screenScroll = 25;
    CellGrid grid;
    Paint(layout, state, grid);
    EXPECT_EQ(Row(grid, 0), "line 25                                ▲");
}

}  // namespace
