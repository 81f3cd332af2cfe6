#pragma once

namespace simulator {

// Nobody sees or hears a simulated life, and finding a picture or a sound means searching a
// folder on disk, which costs more than the turn that asks. While this lives the engine
// finds none at once; the rules never depend on what is found.
class NoAssets {
public:
    NoAssets();
    ~NoAssets();
    NoAssets(const NoAssets&) = delete;
    NoAssets& operator=(const NoAssets&) = delete;

private:
    bool before_;
};

}  // namespace simulator
