/*
 * Plays many lives in parallel, one forked process for each, and gathers their results. PlayLives
 * keeps up to jobs children running; a child plays its life in PlayLife, sends the LifeResult
 * through its own pipe and exits, and the parent reads the pipe once the child has ended. Seeds
 * and result slots go by the life's index, so the order in which children finish does not change
 * the results. Separate processes also keep the current store, audio backend and random state of
 * one life apart from those of another.
 */
#include "frontends/simulator/life_pool.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/random.h"
#include "engine/store/memory_store.h"
#include "engine/store/store.h"
#include "frontends/simulator/no_assets.h"
#include "frontends/simulator/policy.h"
#include "frontends/simulator/silent_audio.h"

namespace simulator {

namespace {

// Counts just the children that have been waited for, including any from before this run;
// PlayLives therefore subtracts a first reading.
double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Worker {
    int life;
    pid_t pid;
    int fd;
};

// In the child: plays the life and writes its result to the pipe; never returns.
[[noreturn]] void RunChild(const SetUp& setUp, PolicyName policy, Caps caps, uint64_t seed,
                           int fd) {
    LifeResult result = PlayLife(setUp, policy, caps, seed);
    // The struct goes over as raw bytes, so LifeResult must stay free of pointers and of owning
    // members such as strings.
    ssize_t written = write(fd, &result, sizeof result);
    // _exit: the parent's buffers and statics are its own to flush and tear down.
    _exit(written == static_cast<ssize_t>(sizeof result) ? 0 : 3);
}

std::string Failure(int life, int status) {
    if (WIFSIGNALED(status))
        return "life " + std::to_string(life) + " died of signal " +
               std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "life " + std::to_string(life) + " ended with code " +
           std::to_string(WEXITSTATUS(status)) + " and no result";
}

}  // namespace

// The index is raised by one because the mixing steps turn 0 into 0: with seed 0, life 0 would
// otherwise get seed 0.
uint64_t LifeSeed(uint64_t seed, int index) {
    // SplitMix64 over the pair, so neighbouring lives get unrelated seeds.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * (static_cast<uint64_t>(index) + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

LifeResult PlayLife(const SetUp& setUp, PolicyName policy, Caps caps, uint64_t seed) {
    Random::Seed(seed);
    Store::SetCurrent(std::make_unique<MemoryStore>());
    AudioBackend::SetCurrent(std::make_unique<SilentAudio>());
    LifeResult result;
    {
        // The inner scope destroys the policy, life and engine while the store and audio set above
        // are still current.
        VirtualClock clock;
        Engine engine(clock);
        setUp(engine);
        Hands hands(engine, clock);
        Life life(hands, caps);
        std::unique_ptr<Policy> player = MakePolicy(policy);
        result = life.Play(*player);
    }
    return result;
}

PoolRun PlayLives(const SetUp& setUp, PolicyName policy, Caps caps, uint64_t seed, int lives,
                  int jobs) {
    PoolRun run;
    run.results.assign(static_cast<size_t>(lives), LifeResult{});
    // A life whose worker fails keeps this cause in its slot.
    for (LifeResult& result : run.results)
        result.cause = Cause::Stuck;
    auto start = std::chrono::steady_clock::now();
    double cpuBefore = ChildCpuSeconds();
    NoAssets unseen;
    // Buffered output is emptied before the fork, or a child would start with a copy of it.
    std::fflush(nullptr);
    std::vector<Worker> running;
    int next = 0;
    while (next < lives || !running.empty()) {
        while (next < lives && static_cast<int>(running.size()) < jobs) {
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0) break;
            pid_t pid = fork();
            if (pid == 0) {
                close(pipeEnds[0]);
                RunChild(setUp, policy, caps, LifeSeed(seed, next), pipeEnds[1]);
            }
            // With the parent's write end closed, read returns 0 for a child that died before
            // writing; otherwise it would block.
            close(pipeEnds[1]);
            if (pid < 0) {
                close(pipeEnds[0]);
                break;
            }
            running.push_back({next++, pid, pipeEnds[0]});
        }
        // A failed pipe or fork is tried again after another child ends, since next has not moved;
        // the run gives up when no child is left to wait for.
        if (running.empty()) {
            run.failures.push_back("could not start a worker process: " +
                                   std::string(std::strerror(errno)));
            break;
        }
        int status = 0;
        pid_t done = waitpid(-1, &status, 0);
        if (done < 0) continue;
        for (size_t at = 0; at < running.size(); ++at) {
            if (running[at].pid != done) continue;
            LifeResult result;
            // The result is smaller than a pipe's buffer, so the child wrote it whole and left.
            ssize_t got = read(running[at].fd, &result, sizeof result);
            if (got == static_cast<ssize_t>(sizeof result) && WIFEXITED(status) &&
                WEXITSTATUS(status) == 0)
                run.results[static_cast<size_t>(running[at].life)] = result;
            else
                run.failures.push_back(Failure(running[at].life, status));
            close(running[at].fd);
            running.erase(running.begin() + static_cast<ptrdiff_t>(at));
            break;
        }
    }
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = ChildCpuSeconds() - cpuBefore;
    return run;
}

}  // namespace simulator
