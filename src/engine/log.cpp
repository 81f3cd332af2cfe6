#include "engine/log.h"

#include <cstdio>

namespace {

// At least this many of the last lines are kept, at most twice as many.
constexpr size_t kRecentLines = 200;

struct LogState {
    std::FILE* file = nullptr;
    std::vector<std::string> recent;
};

// Never destroyed: the store's last flush at exit may still want to log.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

}  // namespace

bool Log::OpenFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    CloseFile();
    State().file = file;
    return true;
}

void Log::CloseFile() {
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::Write(std::string_view line) {
    LogState& state = State();
    // The older half goes at once, so most lines move none of the others.
    if (state.recent.size() == 2 * kRecentLines)
        state.recent.erase(state.recent.begin(), state.recent.begin() + kRecentLines);
    state.recent.emplace_back(line);
    if (state.file) {
        std::fwrite(line.data(), 1, line.size(), state.file);
        std::fputc('\n', state.file);
        std::fflush(state.file);
    }
}

const std::vector<std::string>& Log::Recent() {
    return State().recent;
}

void Log::ClearRecent() {
    State().recent.clear();
}
