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
// code. Loaded content is also held to the assets: every sound and picture it or the rules
// name has its file, and no file is left unused.
int CheckCommand(const std::filesystem::path& dir, std::ostream& out);

}  // namespace content
