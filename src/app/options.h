#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "frontends/simulator/settings.h"

// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool memoryStore = false;
    bool mouse = true;
    bool sound = true;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::filesystem::path> logFile;
    std::optional<uint64_t> seed;
    bool checkContent = false;
    // The folder given to --check-content; without one the content folder in use is checked.
    std::optional<std::filesystem::path> checkContentDir;
    // --simulate LIVES and the options that only it takes (docs/balance.md).
    bool simulate = false;
    simulator::Settings simulation;
    // Moving a hero between machines (docs/saves.md): export writes the save to a file and
    // exits; import puts a file's save in place of the one in the data folder, then plays.
    std::optional<std::filesystem::path> exportFile;
    std::optional<std::filesystem::path> importFile;
    bool yes = false;  // replace without asking (a copy of what is replaced is kept first)
};

// Why the command line was refused; the caller prints it with the usage and exits 2.
struct UsageError {
    std::string message;
};

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string>& arguments);
std::variant<Options, UsageError> ParseOptions(int argc, const char* const* argv);

std::string UsageText();
