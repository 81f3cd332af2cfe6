/*
 * Keeps one program-wide queue of messages, stamped with the in-game clock, and a counter that
 * rises with each record.
 */
#include "ui/message_log.h"

#include "hero/hero_data.h"

namespace {
struct Recorded {
    std::deque<MessageLog::Entry> entries;
    uint64_t version = 0;
};

Recorded& Log() {
    static Recorded recorded;
    return recorded;
}
}  // namespace

void MessageLog::Record(std::string title, std::string text) {
    Recorded& log = Log();
    // Makes room before adding, so the size stays at 500 once reached; only the version then
    // reveals a new entry.
    if (log.entries.size() == kKept) log.entries.pop_front();
    log.entries.push_back({static_cast<int>(Hero::data.time.x), Hero::data.ReturnTime(),
                           std::move(title), std::move(text)});
    ++log.version;
}

const std::deque<MessageLog::Entry>& MessageLog::Entries() {
    return Log().entries;
}

uint64_t MessageLog::Version() {
    return Log().version;
}
