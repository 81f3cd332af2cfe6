#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The designed data in a content folder (docs/content.md), loaded and checked at start.
namespace content {

// The repo's content/ folder as built in.
std::filesystem::path DefaultDir();

// Loads and validates the folder into the game's templates; every problem as
// "file: member: what". On any problem the templates stay as they were.
bool Load(const std::filesystem::path& dir, std::vector<std::string>& problems);

// The same load a step at a time (a step reads a file or a few), so that a page can draw
// and take taps between them. The game's templates change only at the last step.
class Loading {
public:
    Loading(std::filesystem::path dir, std::vector<std::string>& problems);
    ~Loading();
    // Runs the next step; false when none is left: loaded, or stopped by a problem.
    bool Step();
    bool Loaded() const { return loaded_; }

private:
    struct Templates;
    std::filesystem::path dir_;
    std::vector<std::string>& problems_;
    size_t problemsBefore_;
    int next_ = 0;
    bool loaded_ = false;
    std::unique_ptr<Templates> read_;
};

// `ashen --check-content [DIR]`: prints every problem (or "content OK"), returns the exit
// code. Loaded content is also held to the assets: every sound and picture it or the rules
// name has its file, and no file is left unused.
int CheckCommand(const std::filesystem::path& dir, std::ostream& out);

}  // namespace content
