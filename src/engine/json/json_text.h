#pragma once

#include <string>
#include <string_view>

// Pieces of compact JSON text, each exactly as the tree's dump writes it (text that is not
// UTF-8 with replacement characters), for writers that need no tree.
namespace json_text {

void AppendString(std::string& out, std::string_view value);
void AppendInt(std::string& out, long long value);
void AppendDouble(std::string& out, double value);

}  // namespace json_text
