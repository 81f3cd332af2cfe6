#pragma once

#include <string>
#include <variant>

// What the terminal reports, decoded.
enum class Key {
    Text,  // a typed character, in `text`
    Enter,
    Tab,
    BackTab,
    Escape,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    F1,
    F10,
    Interrupt,  // Ctrl+C
    Quit,       // Ctrl+Q
    Suspend,    // Ctrl+Z
};

enum class KeyAction { Press, Repeat, Release };

struct KeyEvent {
    Key key = Key::Text;
    KeyAction action = KeyAction::Press;
    std::string text;
    bool operator==(const KeyEvent&) const = default;
};

struct MouseEvent {
    enum Kind { Press, Release, WheelUp, WheelDown };
    Kind kind = Press;
    int button = 0;  // 0 left, 1 middle, 2 right
    int x = 0;
    int y = 0;
    bool operator==(const MouseEvent&) const = default;
};

// The terminal answered the keyboard protocol query: it reports key releases when the
// flags include event types.
struct KeyboardFlags {
    int flags = 0;
    bool operator==(const KeyboardFlags&) const = default;
};

using InputEvent = std::variant<KeyEvent, MouseEvent, KeyboardFlags>;
