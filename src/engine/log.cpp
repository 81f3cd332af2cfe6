/*
 * Keeps the latest lines in memory and, while a file is open, appends each new one there too.
 */
#include "engine/log.h"

#include <fstream>

namespace {

constexpr size_t kRecentLines = 200;

struct LogState {
    std::ofstream file;
    std::vector<std::string> recent;
};

// Never destroyed: the store's last flush at exit may still want to log.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

}  // namespace

bool Log::OpenFile(const std::filesystem::path& path) {
    // Opened in a local first, so a failed open leaves the current log file in use.
    std::ofstream file(path, std::ios::app);
    if (!file) return false;
    State().file = std::move(file);
    return true;
}

void Log::CloseFile() {
    State().file.close();
}

void Log::Write(std::string_view line) {
    LogState& state = State();
    // With 200 lines held, the next write drops the oldest, so the size stays at 200.
    if (state.recent.size() == kRecentLines) state.recent.erase(state.recent.begin());
    state.recent.emplace_back(line);
    if (state.file.is_open()) state.file << line << '\n' << std::flush;
}

const std::vector<std::string>& Log::Recent() {
    return State().recent;
}

void Log::ClearRecent() {
    State().recent.clear();
}
