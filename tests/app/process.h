#pragma once

#include <string>
#include <vector>

// One finished run of a program.
struct ProcessResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` (no shell in between), `input` on its stdin, and waits.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input = "");
