/*
 * Starts other programs for the tests with posix_spawn, in two ways. RunProcess gives the child
 * files for its three standard streams, waits for its end and reads the files back. PipedProcess
 * keeps the child running with a pipe each way, so that a test can write a line, read the answer
 * and go on, until Finish or the destructor ends it. Both build the argument list with Argv and
 * reap the child through WaitFor.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine_services/temp_dir.h"

// POSIX leaves it to the program to declare this; passing it on gives the child the test's own
// environment.
extern char** environ;

namespace {

// The pointers lead into the given strings, which must outlive the spawn call. The program itself
// comes first, as argv[0], and a null pointer ends the list.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Waits again when a signal interrupts the call. A child ended by a signal, such as SIGKILL, has
// no exit code and gives -1.
int WaitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
}  // namespace

// Files rather than pipes: the child can write as much as it likes while we wait.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input) {
    TempDir dir;
    std::filesystem::path in = dir.path() / "in", out = dir.path() / "out",
                          err = dir.path() / "err";
    // The stream is a temporary, so the input is written out and the file closed before the child
    // opens it.
    std::ofstream(in, std::ios::binary) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv = Argv(program, arguments);

    ProcessResult result;
    pid_t child = 0;
    int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself. No child exists in this case, so there is
    // nothing to wait for, and exitCode keeps its -1.
    if (failed != 0) {
        result.err = "cannot start " + program;
        return result;
    }
    result.exitCode = WaitFor(child);
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

PipedProcess::PipedProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int in[2], out[2];
    // Close-on-exec keeps the original pipe ends out of the child, while the copies made by dup2
    // stay open. Otherwise the child would hold the write end of its own stdin and never see it
    // close.
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = Argv(program, arguments);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0)
        child_ = child;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends. While it held out[1], a read would not report the end of
    // the output after the child's death.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

PipedProcess::~PipedProcess() {
    if (child_ > 0) {
        // A child still running is killed first, so the wait in Finish cannot hang on one that
        // ignores the end of its input.
        kill(child_, SIGKILL);
        Finish();
    }
    if (fromChild_ >= 0) close(fromChild_);
}

bool PipedProcess::WriteLine(const std::string& line) {
    std::string text = line + "\n";
    size_t written = 0;
    while (written < text.size()) {
        // A pipe may take only part of the text, so the rest is sent in further turns.
        ssize_t n = write(toChild_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> PipedProcess::ReadLine(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // One read can bring several lines or half of one. Whole lines are served from the buffer
        // first, and what follows the newline stays for the next call.
        size_t newline = buffered_.find('\n');
        if (newline != std::string::npos) {
            std::string line = buffered_.substr(0, newline);
            buffered_.erase(0, newline + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Time left is cut to whole milliseconds, so less than one counts as none.
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{fromChild_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the deadline decides.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // At the end of the output an unfinished line is not handed out, so a reply cut short by a
        // kill counts as no reply.
        if (n <= 0) return std::nullopt;
        buffered_.append(chunk, static_cast<size_t>(n));
    }
}

int PipedProcess::Finish() {
    // Closing stdin comes before the wait: a child that reads until the end of its input would
    // otherwise never exit. A second call finds no child and returns -1.
    if (toChild_ >= 0) {
        close(toChild_);
        toChild_ = -1;
    }
    if (child_ <= 0) return -1;
    int code = WaitFor(child_);
    child_ = -1;
    return code;
}
