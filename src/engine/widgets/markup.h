#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/color.h"

// A run of shown text in one colour; no colour means the widget's own.
struct TextSpan {
    std::string text;
    std::optional<Color> color;
    bool operator==(const TextSpan&) const = default;
};

// Splits "<color=NAME>…</color>" mark-up into spans. Tags may nest. Mark-up that is bad or
// never closed stays in the text as it was typed.
std::vector<TextSpan> ParseMarkup(std::string_view text);
// The text without its mark-up.
std::string StripMarkup(std::string_view text);
