#include "engine/json/json_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>

namespace json_text {

namespace {

// The bytes with an escape of their own; any other below 0x20 is written \u00XX.
struct Escape {
    unsigned char byte;
    const char* text;
};
constexpr Escape kEscapes[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"},
                               {'\n', "\\n"}, {'\r', "\\r"},  {'\t', "\\t"}};

void AppendEscape(std::string& out, unsigned char byte) {
    const Escape* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                        [byte](const Escape& e) { return e.byte == byte; });
    if (escape != std::end(kEscapes)) {
        out += escape->text;
        return;
    }
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence (RFC 3629: no overlong form, no surrogate,
// nothing past U+10FFFF) that starts text at `at` with a byte of 0x80 or more; 0 if none.
// The tree's writer takes exactly these as they are.
size_t SequenceAt(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

void AppendString(std::string& out, std::string_view value) {
    const size_t start = out.size();
    out += '"';
    size_t plain = 0;  // the start of the run of bytes written as they are
    for (size_t at = 0; at < value.size();) {
        auto c = static_cast<unsigned char>(value[at]);
        if (c >= 0x80) {
            size_t length = SequenceAt(value, at);
            if (length == 0) {
                // Rare: the tree's own writer decides where each replacement goes.
                out.resize(start);
                out += nlohmann::ordered_json(std::string(value))
                           .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
                return;
            }
            at += length;
        } else if (c < 0x20 || c == '"' || c == '\\') {
            out.append(value, plain, at - plain);
            AppendEscape(out, c);
            plain = ++at;
        } else {
            ++at;
        }
    }
    out.append(value, plain, value.size() - plain);
    out += '"';
}

void AppendInt(std::string& out, long long value) {
    char text[24];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // A whole number short of 15 digits is written whole with ".0", as the tree does.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        if (std::signbit(value)) out += '-';
        AppendInt(out, static_cast<long long>(std::fabs(value)));
        out += ".0";
        return;
    }
    // Otherwise the tree's own shortest form.
    std::array<char, 64> text{};
    char* end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), value);
    out.append(text.data(), end);
}

}  // namespace json_text
