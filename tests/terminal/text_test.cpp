/*
 * Checks text measuring, cutting and wrapping in terminal columns rather than bytes, then the grid
 * those columns are written to. Wrapping works on styled runs, and a wide glyph fills one cell
 * plus a continuation cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/draw/cell_grid.h"
#include "frontends/terminal/draw/text.h"

namespace {

// Joins the runs of each line and drops their styles, so wrapping can be compared as plain
// strings.
std::vector<std::string> Plain(const std::vector<StyledLine>& lines) {
    std::vector<std::string> plain;
    for (const StyledLine& line : lines) {
        std::string text;
        for (const StyledRun& run : line)
            text += run.text;
        plain.push_back(text);
    }
    return plain;
}

TEST(Text, WidthsAreDisplayColumns) {
    EXPECT_EQ(DisplayWidth("Ashen"), 5);
    EXPECT_EQ(DisplayWidth("Сухпаек"), 7);
    EXPECT_EQ(DisplayWidth("₽"), 1);
    EXPECT_EQ(DisplayWidth("日本"), 4);
    EXPECT_EQ(DisplayWidth("й"), 1);  // и with a combining breve
    EXPECT_EQ(DisplayWidth("a\xff"
                           "b"),
              3);  // a bad byte shows as one "?"
    EXPECT_EQ(DisplayWidth("ab\r"), 2);
    EXPECT_EQ(FitWidth("Батарейки", 5), "Бата…");
    EXPECT_EQ(FitWidth("Нож", 5), "Нож");
    EXPECT_EQ(DropLastCharacter("Вася"), "Вас");
    EXPECT_EQ(DropLastCharacter(""), "");
}

TEST(Text, WrapsAtWordsBreaksLongWordsAndKeepsLineBreaks) {
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    // Breaks come from column counts: "Нашел старый" needs 12 of 10, so it splits after the first
    // word, and at width 3 each 2-column ideograph stands alone because a pair needs 4.
    const Case cases[] = {
        {"Нашел старый нож", 10, {"Нашел", "старый нож"}},
        {"Пулеметсдрезины", 6, {"Пулеме", "тсдрез", "ины"}},
        {"one\ntwo three", 20, {"one", "two three"}},
        {"one\r\ntwo", 20, {"one", "two"}},
        {"a  b", 20, {"a  b"}},
        {"日本語", 3, {"日", "本", "語"}},
        {"", 10, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Plain(WrapRuns({{c.text, {}}}, c.width)), c.lines) << c.text;
}

TEST(Text, WrappingKeepsEachRunsStyle) {
    Style red{Rgb{255, 0, 0}, {}, 0};
    // "Нашел обрез" is exactly 11 columns and fits. The space at the break is dropped from the
    // next line.
    auto lines = WrapRuns({{"Нашел ", {}}, {"обрез", red}, {" и патроны", {}}}, 11);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (StyledLine{{"Нашел ", {}}, {"обрез", red}}));
    EXPECT_EQ(lines[1], (StyledLine{{"и патроны", {}}}));
}

TEST(CellGridTest, WideGlyphsTakeTwoCellsAndNeverHalfOne) {
    CellGrid grid(6, 1);
    grid.Put(0, 0, "a日b", {});
    EXPECT_EQ(grid.RowText(0), "a日b  ");
    EXPECT_TRUE(grid.At(2, 0).continuation);
    // Writing over half of the wide glyph blanks the other half.
    grid.Put(2, 0, "x", {});
    EXPECT_EQ(grid.RowText(0), "a xb  ");
    // A wide glyph that does not fit at the clip edge leaves a blank.
    grid.SetClip({0, 0, 4, 1});
    grid.Put(3, 0, "本", {});
    EXPECT_EQ(grid.RowText(0), "a x   ");
    EXPECT_FALSE(grid.At(4, 0).continuation);
    // Nothing is drawn outside the grid.
    grid.ResetClip();
    // Starting at -2, the first two letters are cut and the other six fill columns 0 to 5.
    grid.Put(-2, 0, "абвгдежз", {});
    grid.Put(0, 3, "z", {});
    EXPECT_EQ(grid.RowText(0), "вгдежз");
}

}  // namespace
