#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace content {

// The JSON text of a content file, or a problem naming the file and, for bad text, where it
// goes wrong.
std::optional<nlohmann::ordered_json> ReadJsonFile(const std::filesystem::path& file,
                                                   std::vector<std::string>& problems);

// "file: member: what".
std::string Problem(const std::filesystem::path& file, const std::string& member,
                    const std::string& what);

}  // namespace content
