#pragma once

#include <filesystem>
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

// `ashen --check-content [DIR]`: prints every problem (or "content OK"), returns the exit
// code. The data and the assets are checked in the same run: every sound and picture that
// the items read or the rules name has its file where the game looks (DIR/assets, then the
// game's), and no file in the folder's own assets is left unused. gameContent is the game's
// own content folder, whose assets are the game's.
int CheckCommand(const std::filesystem::path& dir, std::ostream& out,
                 const std::filesystem::path& gameContent = DefaultDir());

}  // namespace content
