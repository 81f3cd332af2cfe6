#pragma once

#include <filesystem>
#include <optional>

// While it lives, whatever the process writes to stderr goes to the log file (or nowhere)
// instead of over the drawn terminal: the sound library's system layer writes its errors
// there when no sound card exists. It does nothing when stdout is not a terminal, so the
// game's own refusal to run there still shows.
class StderrAside {
public:
    explicit StderrAside(const std::optional<std::filesystem::path>& logFile);
    ~StderrAside();
    StderrAside(const StderrAside&) = delete;
    StderrAside& operator=(const StderrAside&) = delete;

private:
    int saved_ = -1;
};
