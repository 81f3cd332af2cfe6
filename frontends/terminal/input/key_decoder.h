#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/input/input_event.h"

// Turns the bytes a terminal sends into events: UTF-8 text, control keys, CSI and SS3
// sequences, xterm SGR mouse reports and kitty keyboard protocol reports. Bytes that end in
// the middle of a sequence wait for the next Feed; a lone Escape is only known as such when
// no more bytes follow, which the caller says with Flush.
class KeyDecoder {
public:
    std::vector<InputEvent> Feed(std::string_view bytes);
    std::vector<InputEvent> Flush();
    bool Pending() const { return !buffer_.empty(); }

private:
    // Decodes one event from the front of the buffer; returns the bytes used, 0 when the
    // buffer ends too early.
    size_t DecodeOne(std::vector<InputEvent>& out, bool final);

    std::string buffer_;
};
