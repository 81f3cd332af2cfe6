#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ItemTemplates;

namespace content {

// Reads the six item files and the start equipment of dir into templates, adding every
// problem found. The templates are complete only when no problem was added.
void LoadItems(const std::filesystem::path& dir, ItemTemplates& templates,
               std::vector<std::string>& problems);

}  // namespace content
