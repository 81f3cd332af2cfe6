#pragma once

#include <filesystem>

namespace simulator {

// Nobody sees or hears a simulated life, and finding a picture or a sound means searching a
// folder on disk, which costs more than the turn that asks. While this lives the engine's
// asset root is an empty folder of its own, so every search ends at once and finds nothing;
// the rules never depend on what is found.
class NoAssets {
public:
    NoAssets();
    ~NoAssets();
    NoAssets(const NoAssets&) = delete;
    NoAssets& operator=(const NoAssets&) = delete;

private:
    std::filesystem::path saved_;
    std::filesystem::path empty_;
};

}  // namespace simulator
