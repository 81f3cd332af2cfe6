/*
 * Checks how text with colour tags is split into spans, how a Label shows it, and how colour names
 * and hex codes are read. ParseMarkup turns a matched pair of tags into coloured spans and leaves
 * bad or unpaired tags in the text as typed. StripMarkup must agree with the joined text of those
 * spans, which the random test checks over many mixtures.
 */
#include "engine/widgets/markup.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/widgets/label.h"

// GoogleTest finds this by argument-dependent lookup, so it stands in the namespace of TextSpan,
// outside the unnamed one below. Without it a failed comparison would print spans in a form that
// is hard to read.
void PrintTo(const TextSpan& span, std::ostream* out) {
    *out << '"' << span.text << '"';
    if (span.color)
        *out << " rgba(" << span.color->r << ',' << span.color->g << ',' << span.color->b << ','
             << span.color->a << ')';
}

namespace {

const Color kRed = Color::FromBytes(255, 0, 0);
const Color kLime = Color::FromBytes(0, 255, 0);
const Color kGrey = Color::FromBytes(128, 128, 128);

TEST(MarkupTest, SplitsTextIntoColouredSpans) {
    struct Case {
        std::string text;
        std::vector<TextSpan> spans;
    };
    // An empty second value means a span without a colour. The inner of two nested tags wins and
    // the outer colour comes back after it. Neighbouring spans of one colour merge, as in "ab",
    // and an empty pair gives no span. A closing tag pairs with the nearest open one, so in
    // "<color=red>a<color=lime>b</color>" lime is applied and the red tag stays as text.
    std::vector<Case> cases = {
        {"", {}},
        {"plain\nline", {{"plain\nline", {}}}},
        {"Нашёл <color=lime>[Нож]</color>.", {{"Нашёл ", {}}, {"[Нож]", kLime}, {".", {}}}},
        {"<color=#FF0000>hex</color><color=#ff000080>half</color>",
         {{"hex", kRed}, {"half", Color::FromBytes(255, 0, 0, 128 / 255.0f)}}},
        {"<color=\"grey\">quoted</color>", {{"quoted", kGrey}}},
        {"<color=lime>a<color=red>b</color>c</color>", {{"a", kLime}, {"b", kRed}, {"c", kLime}}},
        {"<color=red></color>", {}},
        {"<color=red>a</color><color=red>b</color>", {{"ab", kRed}}},
        {"<<color=red>>x</color>", {{"<", {}}, {">x", kRed}}},
        // Bad or unpaired mark-up stays as it was typed.
        {"<color=red>never closed", {{"<color=red>never closed", {}}}},
        {"stray</color> close", {{"stray</color> close", {}}}},
        {"<color=reddish>x</color>", {{"<color=reddish>x</color>", {}}}},
        {"<color=#12345>x</color>", {{"<color=#12345>x</color>", {}}}},
        {"<color=#gg0000>x</color>", {{"<color=#gg0000>x</color>", {}}}},
        {"<color=red x</color>", {{"<color=red x</color>", {}}}},
        {"<color=>x</color>", {{"<color=>x</color>", {}}}},
        {"<color=red>a<color=lime>b</color>", {{"<color=red>a", {}}, {"b", kLime}}},
        {"<color=red>a</color>b</color>", {{"a", kRed}, {"b</color>", {}}}},
        {"<b>bold</b> <color", {{"<b>bold</b> <color", {}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseMarkup(c.text), c.spans) << c.text;
    }
}

TEST(MarkupTest, LabelShowsTheTextWithoutItsMarkup) {
    Label label("name", "Мирон <color=grey>(ур. 3)</color> <color=bad>x</color>");
    EXPECT_EQ(label.PlainText(), "Мирон (ур. 3) <color=bad>x</color>");
    // The three are the name with its space, the grey level, and the rest, where the unknown
    // colour leaves both of its tags as text.
    EXPECT_EQ(label.Spans().size(), 3u);
}

// Any mix of mark-up pieces parses without crashing, loses no text outside tags, and text
// without a closing tag comes back exactly.
TEST(MarkupTest, AnyMixOfPiecesIsSafe) {
    // Holds whole tags, broken pieces of tags, a two-byte letter and the byte 0xFF, which can
    // never occur in valid UTF-8.
    const std::vector<std::string> pieces = {"<color=red>", "</color>",        "<color=", ">",
                                             "<",           "#ff0000",         "x",       "ж",
                                             "\n",          "<color=#00ff00>", "</",      "\xff"};
    // A fixed seed repeats the same texts from run to run, so a failure can be reproduced.
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        int count = std::uniform_int_distribution(0, 12)(random);
        for (int i = 0; i < count; ++i) {
            text += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
        }
        std::string joined;
        for (const TextSpan& span : ParseMarkup(text)) {
            EXPECT_FALSE(span.text.empty()) << text;
            joined += span.text;
        }
        EXPECT_EQ(joined, StripMarkup(text));
        // With no closing tag nothing can be paired, so the spans together must give back the
        // input byte for byte.
        if (text.find("</color>") == std::string::npos) {
            EXPECT_EQ(joined, text);
        }
    }
}

TEST(ColorTest, NamesAndHexCodes) {
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    // A code needs exactly six or eight hex digits after the #, the last two of eight being the
    // alpha; five, seven and nine or more are refused. "#0x0000" has the right length but x is no
    // hex digit, and a number parser that accepts a 0x prefix would let it through. Names must
    // match in full, so a trailing space is refused.
    std::vector<Case> cases = {
        {"lime", kLime},
        {"red", kRed},
        {"grey", kGrey},
        {"#00FF00", kLime},
        {"#00ff0000", Color::FromBytes(0, 255, 0, 0)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#00ff0", std::nullopt},
        {"#00ff000", std::nullopt},
        {"#00ff00ff00", std::nullopt},
        {"#0x0000", std::nullopt},
        {"lime ", std::nullopt},
        {"salmonish", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseColor(c.text), c.color) << c.text;
    }
}

}  // namespace
