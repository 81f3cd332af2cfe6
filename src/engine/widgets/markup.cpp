/*
 * Turns colour mark-up into runs of text in three passes. FindTags collects the tags whose syntax
 * and colour are valid, ParseMarkup pairs opens with closes through a stack, and a last walk cuts
 * the text at the paired tags while a second stack tracks the colour in force. Whatever is not a
 * paired tag is copied through as ordinary text.
 */
#include "engine/widgets/markup.h"

#include <array>
#include <utility>

namespace {

struct NamedColor {
    std::string_view name;
    int r, g, b;
};

constexpr std::array kNamedColors{
    NamedColor{"aqua", 0, 255, 255},        NamedColor{"black", 0, 0, 0},
    NamedColor{"blue", 0, 0, 255},          NamedColor{"brown", 165, 42, 42},
    NamedColor{"cyan", 0, 255, 255},        NamedColor{"darkblue", 0, 0, 160},
    NamedColor{"fuchsia", 255, 0, 255},     NamedColor{"green", 0, 128, 0},
    NamedColor{"grey", 128, 128, 128},      NamedColor{"gray", 128, 128, 128},
    NamedColor{"lightblue", 173, 216, 230}, NamedColor{"lime", 0, 255, 0},
    NamedColor{"magenta", 255, 0, 255},     NamedColor{"maroon", 128, 0, 0},
    NamedColor{"navy", 0, 0, 128},          NamedColor{"olive", 128, 128, 0},
    NamedColor{"orange", 255, 165, 0},      NamedColor{"purple", 128, 0, 128},
    NamedColor{"red", 255, 0, 0},           NamedColor{"silver", 192, 192, 192},
    NamedColor{"teal", 0, 128, 128},        NamedColor{"white", 255, 255, 255},
    NamedColor{"yellow", 255, 255, 0},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

struct Tag {
    size_t at;      // where the tag starts in the text
    size_t length;  // the whole tag
    bool open;
    Color color;
};

// Every well-formed tag, in order.
std::vector<Tag> FindTags(std::string_view text) {
    std::vector<Tag> tags;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        // Near the end of the text substr returns a shorter piece, which simply compares unequal.
        if (text.substr(i, kClose.size()) == kClose) {
            tags.push_back({i, kClose.size(), false, {}});
            // One less than the tag's length, since the loop's own ++i takes the last step.
            i += kClose.size() - 1;
        } else if (text.substr(i, kOpen.size()) == kOpen) {
            size_t end = text.find('>', i + kOpen.size());
            if (end == std::string_view::npos) continue;
            std::string_view value = text.substr(i + kOpen.size(), end - i - kOpen.size());
            // The size check keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            // With an unknown colour i stays on this '<', so the scan goes on inside the failed
            // tag: in "<color=<color=red>" the inner tag is still found.
            if (auto color = ParseColor(value)) {
                tags.push_back({i, end - i + 1, true, *color});
                i = end;
            }
        }
    }
    return tags;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        if (text.size() != 7 && text.size() != 9) return std::nullopt;
        // Alpha starts at 255, so the six-digit form comes out opaque.
        int bytes[4] = {0, 0, 0, 255};
        // Each step reads the two digits after i, and i / 2 is the component: "#ff8000" gives 255,
        // 128, 0. The length check above keeps text[i + 2] in range.
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            int hi = HexDigit(text[i + 1]);
            int lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i / 2] = hi * 16 + lo;
        }
        return Color::FromBytes(bytes[0], bytes[1], bytes[2], static_cast<float>(bytes[3]) / 255);
    }
    for (const NamedColor& named : kNamedColors) {
        // Names match exactly, so "Red" is unknown.
        if (named.name == text) return Color::FromBytes(named.r, named.g, named.b);
    }
    return std::nullopt;
}

std::vector<TextSpan> ParseMarkup(std::string_view text) {
    std::vector<Tag> tags = FindTags(text);
    // Pair opens with closes like brackets; unpaired tags are plain text.
    std::vector<bool> paired(tags.size(), false);
    std::vector<size_t> stack;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i].open) {
            stack.push_back(i);
        } else if (!stack.empty()) {
            // A close takes the innermost open still waiting. In
            // "<color=red>a<color=blue>b</color>" only blue is paired, so the spans are
            // "<color=red>a" without colour and "b" in blue.
            paired[stack.back()] = paired[i] = true;
            stack.pop_back();
        }
    }

    std::vector<TextSpan> spans;
    std::vector<Color> colors;
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        std::optional<Color> color;
        if (!colors.empty()) color = colors.back();
        // Neighbours of equal colour merge, so "a<color=red></color>b" yields the single span
        // "ab".
        if (!spans.empty() && spans.back().color == color) {
            spans.back().text += piece;
        } else {
            spans.push_back({std::string(piece), color});
        }
    };
    size_t at = 0;
    for (size_t i = 0; i < tags.size(); ++i) {
        if (!paired[i]) continue;
        emit(text.substr(at, tags[i].at - at));
        if (tags[i].open) {
            colors.push_back(tags[i].color);
        } else {
            // A paired close comes after its open, so colors is not empty here.
            colors.pop_back();
        }
        at = tags[i].at + tags[i].length;
    }
    emit(text.substr(at));
    return spans;
}

std::string StripMarkup(std::string_view text) {
    std::string plain;
    for (const TextSpan& span : ParseMarkup(text))
        plain += span.text;
    return plain;
}
