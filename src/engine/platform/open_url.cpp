#include "engine/platform/open_url.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

#include "engine/log.h"

extern char** environ;

namespace {

std::string& Opener() {
    static std::string opener = "xdg-open";
    return opener;
}

// Openers are not waited for (a browser may stay in the foreground); the finished ones are
// reaped on the next call so they do not linger.
std::vector<pid_t>& Running() {
    static std::vector<pid_t> running;
    return running;
}

void ReapFinished() {
    auto& running = Running();
    std::erase_if(running, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

void SetUrlOpener(std::string program) {
    Opener() = std::move(program);
}

bool OpenUrl(const std::string& url) {
    ReapFinished();
    // The opener must not read or scribble on the game's terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = Opener();
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Write("open url: cannot start " + program + ": " + std::strerror(error));
        return false;
    }
    Running().push_back(pid);
    return true;
}
