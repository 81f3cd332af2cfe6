#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>

// Writes the shortest decimal that reads back as the same float ("0.1" for 0.1f, not
// "0.100000001") into text, which holds at least 32 bytes, and returns the end.
inline char* ShortestFloat(float value, char* text) {
#if defined(__EMSCRIPTEN__)
    // Emscripten's C++ library has no floating-point to_chars: the fewest digits that
    // read back as the value are the same text.
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(text, 32, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text + length;
#else
    return std::to_chars(text, text + 31, value).ptr;
#endif
}
