/*
 * Cuts a buffered byte stream into keys, text, mouse events and keyboard flag reports. Feed
 * appends the new bytes and calls DecodeOne until it returns 0, which leaves an unfinished
 * sequence in the buffer for a later call; Flush runs the same loop but lets nothing wait.
 * DecodeOne looks at the first byte, finds where an escape sequence ends, splits its parameters
 * with ParseFields and passes them to the helper for that kind of sequence. The helpers append to
 * the caller's vector and add nothing for codes they don't know, while DecodeOne still consumes
 * those bytes.
 */
#include "frontends/terminal/input/key_decoder.h"

#include <cstdlib>

#include "frontends/terminal/draw/text.h"

namespace {

constexpr char kEsc = '\x1b';
// A CSI sequence with no final byte stops waiting once this many bytes are buffered; otherwise
// broken input could hold back all later keys.
constexpr size_t kLongestSequence = 64;

// "1;2:3;4" as fields of sub-parameters; an empty one reads as -1.
using Fields = std::vector<std::vector<int>>;

// The result has at least one field, and each field at least one entry: "1;2:3;4" gives {1}, {2,
// 3}, {4}, and an empty string gives {-1}.
Fields ParseFields(std::string_view params) {
    Fields fields(1);
    std::string number;
    auto finish = [&] {
        fields.back().push_back(number.empty() ? -1 : std::atoi(number.c_str()));
        number.clear();
    };
    for (char c : params) {
        if (c == ';') {
            finish();
            fields.emplace_back();
        } else if (c == ':') {
            finish();
        } else {
            number += c;
        }
    }
    finish();
    return fields;
}

// An absent field and an empty one both yield `otherwise`, so callers state a sequence's default
// in one place.
int FieldAt(const Fields& fields, size_t field, size_t sub, int otherwise) {
    if (field >= fields.size() || sub >= fields[field].size()) return otherwise;
    int value = fields[field][sub];
    return value < 0 ? otherwise : value;
}

// Callers pass 1 when the report has no event part, so plain sequences count as presses.
KeyAction ActionOf(int event) {
    return event == 3 ? KeyAction::Release : event == 2 ? KeyAction::Repeat : KeyAction::Press;
}

// Each byte after the first carries six bits of the code: 0x44F becomes 0xD1 (0xC0 | 0x11), then
// 0x8F (0x80 | 0x0F).
std::string EncodeUtf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

void Emit(std::vector<InputEvent>& out, Key key, KeyAction action = KeyAction::Press,
          std::string text = {}) {
    out.push_back(KeyEvent{key, action, std::move(text)});
}

// A key in the kitty keyboard protocol: CSI code[:alternates] ; mods[:event] ; text u
void KittyKey(const Fields& fields, std::vector<InputEvent>& out) {
    int code = FieldAt(fields, 0, 0, 0);
    // The protocol sends the modifier bits plus one: 6 means 5, shift (1) with ctrl (4). A missing
    // field defaults to 1, no modifiers.
    int mods = FieldAt(fields, 1, 0, 1) - 1;
    KeyAction action = ActionOf(FieldAt(fields, 1, 1, 1));
    bool shift = mods & 1;
    bool altOrCtrl = mods & (2 | 4);
    bool ctrl = mods & 4;
    constexpr int kKeypadEnter = 57414;
    switch (code) {
        case 13:
        case kKeypadEnter:
            return Emit(out, Key::Enter, action);
        case 9:
            return Emit(out, shift ? Key::BackTab : Key::Tab, action);
        case 27:
            return Emit(out, Key::Escape, action);
        case 127:
        case 8:
            return Emit(out, Key::Backspace, action);
        default:
            break;
    }
    // These stand for the control bytes 0x03, 0x11 and 0x1A that DecodeOne handles. Repeats and
    // releases are swallowed, so holding the keys asks once.
    if (ctrl && (code == 'c' || code == 'q' || code == 'z')) {
        Key key = code == 'c' ? Key::Interrupt : code == 'q' ? Key::Quit : Key::Suspend;
        if (action == KeyAction::Press) Emit(out, key);
        return;
    }
    // Modifier keys and the other private-use function keys say nothing to the game.
    if (code < 32 || (code >= 57344 && code <= 63743) || altOrCtrl) return;
    std::string text;
    // The third field holds the code points the key typed, which may differ from the key's own
    // code under another keyboard layout. A release falls through to the key code below.
    if (fields.size() > 2 && action != KeyAction::Release) {
        for (int part : fields[2]) {
            if (part > 0) text += EncodeUtf8(static_cast<char32_t>(part));
        }
    }
    if (text.empty()) {
        char32_t shown = static_cast<char32_t>(code);
        // The code names the unshifted key, so shift with 97 ('a') has to become 65 ('A') here.
        // Other characters stay as they are.
        if (shift && shown >= 'a' && shown <= 'z') shown -= 'a' - 'A';
        text = EncodeUtf8(shown);
    }
    Emit(out, Key::Text, action, text);
}

// The number picks the key and the second part of the next field the action: "5;1:3" is a release
// of PageUp.
void TildeKey(const Fields& fields, std::vector<InputEvent>& out) {
    KeyAction action = ActionOf(FieldAt(fields, 1, 1, 1));
    switch (FieldAt(fields, 0, 0, 0)) {
        case 5:
            return Emit(out, Key::PageUp, action);
        case 6:
            return Emit(out, Key::PageDown, action);
        case 1:
        case 7:
            return Emit(out, Key::Home, action);
        case 4:
        case 8:
            return Emit(out, Key::End, action);
        case 11:
            return Emit(out, Key::F1, action);
        case 21:
            return Emit(out, Key::F10, action);
        default:
            return;
    }
}

// Serves both SS3 and CSI sequences, which share these final letters. An unknown letter adds no
// event.
bool CursorKey(char final, KeyAction action, std::vector<InputEvent>& out) {
    switch (final) {
        case 'A':
            Emit(out, Key::Up, action);
            return true;
        case 'B':
            Emit(out, Key::Down, action);
            return true;
        case 'C':
            Emit(out, Key::Right, action);
            return true;
        case 'D':
            Emit(out, Key::Left, action);
            return true;
        case 'H':
            Emit(out, Key::Home, action);
            return true;
        case 'F':
            Emit(out, Key::End, action);
            return true;
        case 'P':
            Emit(out, Key::F1, action);
            return true;
        default:
            return false;
    }
}

// Reports count columns and rows from 1, events from 0: "65;10;5" is WheelDown at x 9, y 4.
void SgrMouse(const Fields& fields, bool press, std::vector<InputEvent>& out) {
    int code = FieldAt(fields, 0, 0, 0);
    int x = FieldAt(fields, 1, 0, 1) - 1;
    int y = FieldAt(fields, 2, 0, 1) - 1;
    if (code & 32) return;  // motion
    // The wheel has no release, so it is reported for the press form alone. Bit 0 gives the
    // direction.
    if (code & 64) {
        if (press)
            out.push_back(
                MouseEvent{code & 1 ? MouseEvent::WheelDown : MouseEvent::WheelUp, 0, x, y});
        return;
    }
    out.push_back(MouseEvent{press ? MouseEvent::Press : MouseEvent::Release, code & 3, x, y});
}

}  // namespace

// A sequence may arrive split: "\x1b[" yields nothing and stays in the buffer, then "A" completes
// it as Up.
std::vector<InputEvent> KeyDecoder::Feed(std::string_view bytes) {
    buffer_.append(bytes);
    std::vector<InputEvent> out;
    while (!buffer_.empty()) {
        size_t used = DecodeOne(out, false);
        if (used == 0) break;
        buffer_.erase(0, used);
    }
    return out;
}

std::vector<InputEvent> KeyDecoder::Flush() {
    std::vector<InputEvent> out;
    while (!buffer_.empty()) {
        size_t used = DecodeOne(out, true);
        // Dropping at least one byte guarantees that the loop ends even if DecodeOne asks for
        // more.
        buffer_.erase(0, used > 0 ? used : 1);
    }
    return out;
}

// Needs a non-empty buffer. With `final` set no more bytes are expected, so an unfinished sequence
// is resolved now. A non-zero result without a new event means that the bytes were dropped.
size_t KeyDecoder::DecodeOne(std::vector<InputEvent>& out, bool final) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(buffer_[i]); };
    unsigned char lead = byte(0);
    if (lead == kEsc) {
        if (buffer_.size() == 1) {
            if (!final) return 0;
            Emit(out, Key::Escape);
            return 1;
        }
        if (buffer_[1] == 'O') {
            if (buffer_.size() < 3) {
                if (!final) return 0;
                Emit(out, Key::Escape);
                return 1;
            }
            // In SS3 form the keypad's Enter ends in 'M', which CursorKey doesn't know.
            if (buffer_[2] == 'M') {
                Emit(out, Key::Enter);
            } else {
                CursorKey(buffer_[2], KeyAction::Press, out);
            }
            return 3;
        }
        // Only the Escape is consumed; the byte after it is decoded by the next call, so ESC x
        // gives Escape and then the text "x".
        if (buffer_[1] != '[') {
            Emit(out, Key::Escape);
            return 1;
        }
        // Parameter bytes lie below 0x40, so the first byte from 0x40 to 0x7E ends the sequence.
        // In "\x1b[1;5A" that is index 5, which leaves "1;5" as parameters.
        size_t end = 2;
        while (end < buffer_.size() && (byte(end) < 0x40 || byte(end) > 0x7E))
            ++end;
        if (end >= buffer_.size()) {
            if (!final && buffer_.size() < kLongestSequence) return 0;
            Emit(out, Key::Escape);
            return 1;
        }
        // This view points into buffer_, which must not change until the parameters have been
        // parsed; the callers erase only after the return.
        std::string_view params(buffer_.data() + 2, end - 2);
        char kind = buffer_[end];
        char prefix = 0;
        if (!params.empty() && (params[0] == '<' || params[0] == '?' || params[0] == '>')) {
            prefix = params[0];
            params.remove_prefix(1);
        }
        if (kind == 'M' && prefix == 0 && params.empty()) {
            // The old mouse report: three raw bytes after the sequence.
            if (buffer_.size() < end + 4) return final ? end + 1 : 0;
            // The code is sent plus 32, and the positions also count from 1, hence 33: a byte of
            // 42 is column 9.
            int code = byte(end + 1) - 32;
            int x = byte(end + 2) - 33;
            int y = byte(end + 3) - 33;
            if (code & 64) {
                out.push_back(
                    MouseEvent{code & 1 ? MouseEvent::WheelDown : MouseEvent::WheelUp, 0, x, y});
            } else if ((code & 3) == 3) {
                // The old form reports a release as button 3 without saying which button it was,
                // so 0 is given.
                out.push_back(MouseEvent{MouseEvent::Release, 0, x, y});
            } else if (!(code & 32)) {
                out.push_back(MouseEvent{MouseEvent::Press, code & 3, x, y});
            }
            return end + 4;
        }
        Fields fields = ParseFields(params);
        if (prefix == '<' && (kind == 'M' || kind == 'm')) {
            SgrMouse(fields, kind == 'M', out);
        } else if (prefix == '?' && kind == 'u') {
            // The terminal's answer to a query for its keyboard protocol flags, not a key.
            out.push_back(KeyboardFlags{FieldAt(fields, 0, 0, 0)});
        } else if (prefix == 0 && kind == 'u') {
            KittyKey(fields, out);
        } else if (prefix == 0 && kind == '~') {
            TildeKey(fields, out);
        } else if (prefix == 0 && kind == 'Z') {
            Emit(out, Key::BackTab);
        } else if (prefix == 0) {
            // "\x1b[A" has no second field and is a press; "\x1b[1;1:3A" is the release of the
            // same key.
            CursorKey(kind, ActionOf(FieldAt(fields, 1, 1, 1)), out);
        }
        // Unknown sequences are consumed whole too, or their parameters would show up as typed
        // text.
        return end + 1;
    }
    switch (lead) {
        case '\r':
        case '\n':
            Emit(out, Key::Enter);
            return 1;
        case '\t':
            Emit(out, Key::Tab);
            return 1;
        case 0x7F:
        case 0x08:
            Emit(out, Key::Backspace);
            return 1;
        case 0x03:
            Emit(out, Key::Interrupt);
            return 1;
        case 0x11:
            Emit(out, Key::Quit);
            return 1;
        case 0x1A:
            Emit(out, Key::Suspend);
            return 1;
        default:
            break;
    }
    // Control bytes without a meaning above are dropped rather than typed.
    if (lead < 0x20) return 1;
    size_t length = Utf8Length(lead);
    if (length == 0) return 1;
    // A character cut off between reads waits for its remaining bytes; on a flush its lead byte is
    // dropped.
    if (buffer_.size() < length) return final ? 1 : 0;
    for (size_t i = 1; i < length; ++i) {
        // Only the lead byte goes, so a valid character or an Escape that follows a broken one is
        // still decoded.
        if ((byte(i) & 0xC0) != 0x80) return 1;
    }
    Emit(out, Key::Text, KeyAction::Press, buffer_.substr(0, length));
    return length;
}
