#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/terminal/input/key_decoder.h"

namespace {

KeyEvent K(Key key, KeyAction action = KeyAction::Press, std::string text = {}) {
    return {key, action, std::move(text)};
}
KeyEvent T(std::string text, KeyAction action = KeyAction::Press) {
    return {Key::Text, action, std::move(text)};
}

TEST(KeyDecoderTest, DecodesKeysTextMouseAndProtocolReports) {
    struct Case {
        std::string bytes;
        std::vector<InputEvent> events;
    };
    const std::vector<Case> cases = {
        {"aЖ ", {T("a"), T("Ж"), T(" ")}},
        {"\r\t\x7f\x03\x11",
         {K(Key::Enter), K(Key::Tab), K(Key::Backspace), K(Key::Interrupt), K(Key::Quit)}},
        // Ctrl+Z, and F1 as the three kinds of terminal send it.
        {"\x1a\x1bOP\x1b[11~\x1b[P\x1b[122;5u",
         {K(Key::Suspend), K(Key::F1), K(Key::F1), K(Key::F1), K(Key::Suspend)}},
        {"\x1b[A\x1b[B\x1b[C\x1b[D\x1bOA",
         {K(Key::Up), K(Key::Down), K(Key::Right), K(Key::Left), K(Key::Up)}},
        {"\x1b[5~\x1b[6~\x1b[H\x1b[4~\x1b[21~\x1b[Z",
         {K(Key::PageUp), K(Key::PageDown), K(Key::Home), K(Key::End), K(Key::F10),
          K(Key::BackTab)}},
        // SGR mouse: press and release of the left button, the wheel, motion ignored.
        {"\x1b[<0;10;5M\x1b[<0;12;6m\x1b[<64;1;1M\x1b[<65;1;1M\x1b[<32;3;3M",
         {MouseEvent{MouseEvent::Press, 0, 9, 4}, MouseEvent{MouseEvent::Release, 0, 11, 5},
          MouseEvent{MouseEvent::WheelUp, 0, 0, 0}, MouseEvent{MouseEvent::WheelDown, 0, 0, 0}}},
        // The old mouse report: button, column and row as bytes offset by 32.
        {"\x1b[M\x20\x2a\x25\x1b[M\x23\x2a\x25",
         {MouseEvent{MouseEvent::Press, 0, 9, 4}, MouseEvent{MouseEvent::Release, 0, 9, 4}}},
        // Kitty keyboard protocol: the answer to the query, then keys with event types.
        {"\x1b[?27u", {KeyboardFlags{27}}},
        {"\x1b[32;1:1;32u\x1b[32;1:2;32u\x1b[32;1:3u",
         {T(" "), T(" ", KeyAction::Repeat), T(" ", KeyAction::Release)}},
        {"\x1b[13u\x1b[13;1:3u\x1b[9;2u\x1b[27u\x1b[127u",
         {K(Key::Enter), K(Key::Enter, KeyAction::Release), K(Key::BackTab), K(Key::Escape),
          K(Key::Backspace)}},
        {"\x1b[1078;1;1046u\x1b[97;;97u\x1b[97;2u\x1b[99;5u\x1b[57441;2u",
         {T("Ж"), T("a"), T("A"), K(Key::Interrupt)}},
        {"\x1b[1;1:3A\x1b[5;1:2~",
         {K(Key::Up, KeyAction::Release), K(Key::PageUp, KeyAction::Repeat)}},
        // Reports the game has no use for are dropped whole.
        {"\x1b[I\x1b[12;40Rx", {T("x")}},
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        EXPECT_EQ(decoder.Feed(c.bytes), c.events) << c.bytes.substr(1);
        EXPECT_FALSE(decoder.Pending());
    }
}

TEST(KeyDecoderTest, SplitSequencesWaitAndALoneEscapeIsTheKey) {
    KeyDecoder decoder;
    EXPECT_TRUE(decoder.Feed("\x1b[<0;1").empty());
    EXPECT_TRUE(decoder.Pending());
    EXPECT_EQ(decoder.Feed(";2M"),
              (std::vector<InputEvent>{MouseEvent{MouseEvent::Press, 0, 0, 1}}));
    // Half of a Cyrillic letter waits for the rest.
    EXPECT_TRUE(decoder.Feed("\xd0").empty());
    EXPECT_EQ(decoder.Feed("\x96"), (std::vector<InputEvent>{T("Ж")}));
    EXPECT_TRUE(decoder.Feed("\x1b").empty());
    EXPECT_EQ(decoder.Flush(), (std::vector<InputEvent>{K(Key::Escape)}));
    // Escape then a letter, as Alt sends it, is the Escape key and the letter.
    EXPECT_EQ(decoder.Feed("\x1bq"), (std::vector<InputEvent>{K(Key::Escape), T("q")}));
    // A sequence cut off for good ends as Escape and its bytes as they came.
    EXPECT_TRUE(decoder.Feed("\x1b[1").empty());
    EXPECT_EQ(decoder.Flush(), (std::vector<InputEvent>{K(Key::Escape), T("["), T("1")}));
    EXPECT_FALSE(decoder.Pending());
}

}  // namespace
