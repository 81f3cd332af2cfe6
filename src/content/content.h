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
class ItemsLoading;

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
    std::unique_ptr<ItemsLoading> items_;
};

// `ashen --check-content [DIR]`: prints every problem (or "content OK"), returns the exit
// code. The data and the assets are checked in the same run: every sound and picture that
// the items read or the rules name has its file where the game looks (DIR/assets, then the
// game's), and no file in the folder's own assets is left unused. gameContent is the game's
// own content folder, whose assets are the game's.
int CheckCommand(const std::filesystem::path& dir, std::ostream& out,
                 const std::filesystem::path& gameContent = DefaultDir());

}  // namespace content
