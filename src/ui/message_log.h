#pragma once

#include <cstdint>
#include <deque>
#include <string>

// Everything the player was told since the program started: every journal entry and every
// popup's title and text, each with the in-game clock of the moment. It only records:
// nothing in play reads it, and nothing of it is stored.
class MessageLog {
public:
    struct Entry {
        int day = 1;        // the in-game day of the moment
        std::string stamp;  // the clock, as the journal writes it: 09:05
        std::string title;  // a popup's title; empty for a journal entry
        std::string text;
    };
    // The oldest entries go first once there are more.
    static constexpr size_t kKept = 500;

    static void Record(std::string title, std::string text);
    static const std::deque<Entry>& Entries();  // oldest first
    // Grows with every record, so a view can tell whether it shows the latest.
    static uint64_t Version();
};
