#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The developer's log: written to a file only when one was asked for (--log FILE); the
// last lines are kept in memory so tests can read them.
class Log {
public:
    static bool OpenFile(const std::filesystem::path& path);  // appends; false if it can't
    static void CloseFile();
    static void Write(std::string_view line);
    static const std::vector<std::string>& Recent();
    static void ClearRecent();
};
