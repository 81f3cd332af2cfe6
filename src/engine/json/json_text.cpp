#include "engine/json/json_text.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <nlohmann/json.hpp>

namespace json_text {

namespace {

// Well-formed UTF-8 as RFC 3629 has it: no overlong form, no surrogate, nothing past
// U+10FFFF. The tree's writer takes exactly these as they are.
bool IsUtf8(std::string_view text) {
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = at + text.size();
    auto continuation = [&](const unsigned char* byte, unsigned char low, unsigned char high) {
        return byte < end && *byte >= low && *byte <= high;
    };
    while (at < end) {
        unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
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
            return false;
        }
        if (!continuation(at + 1, low, high)) return false;
        for (int i = 2; i < length; ++i) {
            if (!continuation(at + i, 0x80, 0xBF)) return false;
        }
        at += length;
    }
    return true;
}

// The bytes with an escape of their own; any other below 0x20 is written \u00XX.
struct Escape {
    unsigned char byte;
    const char* text;
};
constexpr Escape kEscapes[] = {{'"', "\\\""}, {'\\', "\\\\"}, {'\b', "\\b"}, {'\f', "\\f"},
                               {'\n', "\\n"}, {'\r', "\\r"},  {'\t', "\\t"}};

}  // namespace

void AppendString(std::string& out, std::string_view value) {
    if (!IsUtf8(value)) {
        // Rare: the tree's own writer decides where each replacement goes.
        out += nlohmann::ordered_json(std::string(value))
                   .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        return;
    }
    out += '"';
    size_t plain = 0;  // the start of the run of bytes that need no escape
    for (size_t at = 0; at < value.size(); ++at) {
        auto c = static_cast<unsigned char>(value[at]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(value, plain, at - plain);
        plain = at + 1;
        const Escape* escape = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                            [c](const Escape& e) { return e.byte == c; });
        if (escape != std::end(kEscapes)) {
            out += escape->text;
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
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
    out += nlohmann::ordered_json(value).dump();
}

}  // namespace json_text
