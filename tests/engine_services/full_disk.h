#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

// While it lives, no file of this process may grow past `room` bytes, as on a full disk
// (root included). Writes past it fail with EFBIG instead of raising SIGXFSZ.
class FullDisk {
public:
    explicit FullDisk(rlim_t room) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved_;
        full.rlim_cur = room;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    // Full at the size of the largest file in dir now.
    static rlim_t LargestIn(const std::filesystem::path& dir) {
        std::uintmax_t largest = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            largest = std::max(largest, entry.file_size());
        return largest;
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_DFL);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
};
