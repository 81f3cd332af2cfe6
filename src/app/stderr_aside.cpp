/*
 * Points the stderr descriptor at the log or /dev/null, keeping a duplicate of the old one in
 * saved_ for the destructor; -1 there means nothing to restore.
 */
#include "app/stderr_aside.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

StderrAside::StderrAside(const std::optional<std::filesystem::path>& logFile) {
    if (!isatty(STDOUT_FILENO)) return;
    int target =
        logFile ? open(logFile->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644) : -1;
    if (target < 0) target = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (target < 0) return;
    // Flushed before the switch, so text already buffered still reaches the old stderr.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(target, STDERR_FILENO);
    close(target);
}

StderrAside::~StderrAside() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}
