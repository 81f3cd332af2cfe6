#pragma once

#include <filesystem>
#include <string>

// A found asset's file as the page fetches it: its path below the asset root ("" for none).
std::string AssetFile(const std::filesystem::path& file);
