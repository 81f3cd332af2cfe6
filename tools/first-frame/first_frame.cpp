// Starts the terminal game on a pseudo-terminal of 80x24 several times and says how long each
// launch took to draw its first screen (from before the start to the first output that shows
// the start screen's text), then, a second later, its resident memory and how many shared
// libraries it has loaded.
//   first_frame RUNS BINARY [ARGUMENTS...]
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// What every first screen shows: the start screen's language button.
constexpr const char* kShown = "English";

long ResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

size_t SharedLibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    std::string line;
    while (std::getline(maps, line)) {
        size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            libraries.insert(line.substr(slash));
    }
    return libraries.size();
}

// Reads what the game writes until the first screen shows or the time is up.
void Drain(int fd, std::string& seen, Clock::time_point until) {
    char buffer[4096];
    while (Clock::now() < until) {
        pollfd ready{fd, POLLIN, 0};
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
        if (poll(&ready, 1, std::max(left, 1)) <= 0) continue;
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return;
        seen.append(buffer, static_cast<size_t>(got));
        if (seen.find(kShown) != std::string::npos) return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_frame RUNS BINARY [ARGUMENTS...]\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    std::vector<double> millis;
    for (int run = 0; run < runs; ++run) {
        winsize size{24, 80, 0, 0};
        int fd = -1;
        Clock::time_point start = Clock::now();
        pid_t pid = forkpty(&fd, nullptr, nullptr, &size);
        if (pid == 0) {
            setenv("TERM", "xterm-256color", 1);
            execv(argv[2], argv + 2);
            _exit(127);
        }
        std::string seen;
        Drain(fd, seen, start + std::chrono::seconds(5));
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (seen.find(kShown) == std::string::npos) {
            std::fprintf(stderr, "run %d: no first screen in 5 s\n", run + 1);
            ms = -1;
        }
        millis.push_back(ms);
        std::string rest;
        Drain(fd, rest, Clock::now() + std::chrono::seconds(1));
        std::printf("run %2d: first frame %7.1f ms, resident %5.1f MB, %zu shared libraries\n",
                    run + 1, ms, ResidentKilobytes(pid) / 1024.0, SharedLibraries(pid));
        kill(pid, SIGTERM);
        Drain(fd, rest, Clock::now() + std::chrono::milliseconds(300));
        waitpid(pid, nullptr, 0);
        close(fd);
    }
    std::sort(millis.begin(), millis.end());
    std::printf("median first frame: %.1f ms\n", millis[millis.size() / 2]);
}
