#pragma once

#include <sys/types.h>

#include <optional>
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

// A program talked to through pipes, a line at a time, as a bot talks to the game.
class PipedProcess {
public:
    PipedProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~PipedProcess();
    PipedProcess(const PipedProcess&) = delete;
    PipedProcess& operator=(const PipedProcess&) = delete;

    bool Started() const { return child_ > 0; }
    pid_t Pid() const { return child_; }  // until Finish reaps it
    bool WriteLine(const std::string& line);
    // The next line of its stdout, or nothing when none came within `seconds`.
    std::optional<std::string> ReadLine(double seconds);
    // Closes its stdin and waits for it to exit; the exit code, or -1.
    int Finish();

private:
    pid_t child_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
};
