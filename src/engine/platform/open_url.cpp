#include "engine/platform/open_url.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/engine.h"
#include "engine/log.h"

extern char** environ;

namespace {

constexpr double kWaitCheckSeconds = 0.25;

std::string& Opener() {
    static std::string opener = "xdg-open";
    return opener;
}

std::vector<std::string>& Kept() {
    static std::vector<std::string> kept;
    return kept;
}

// Checks on the opener until it has finished; a failure it exits with is the caller's to tell.
void WaitFor(pid_t pid, std::string program, std::function<void()> failed) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == 0) {
        // Without an engine (a tool, a test of this file alone) nothing could tell a failure.
        if (Engine::Exists()) {
            Engine::Get().After(kWaitCheckSeconds, nullptr,
                                [pid, program, failed] { WaitFor(pid, program, failed); });
        }
        return;
    }
    // Reaped elsewhere (-1): how it ended is not known, so nothing is said.
    if (done != pid || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) return;
    Log::Write("open url: " + program + " failed (" +
               (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status))
                                  : "signal " + std::to_string(WTERMSIG(status))) +
               ")");
    if (failed) failed();
}

}  // namespace

void SetUrlOpener(std::string program) {
    Opener() = std::move(program);
}

std::vector<std::string> TakeKeptUrls() {
    std::vector<std::string> kept;
    kept.swap(Kept());
    return kept;
}

bool OpenUrl(const std::string& url, std::function<void()> failed) {
    std::string program = Opener();
    if (program.empty()) {
        Kept().push_back(url);
        return true;
    }
    // The opener must not read or scribble on the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Write("open url: cannot start " + program + ": " + std::strerror(error));
        if (failed) failed();
        return false;
    }
    WaitFor(pid, program, std::move(failed));
    return true;
}
