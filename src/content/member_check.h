#pragma once

#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace content {

enum class Type { String, Int, Bool, List };

// A rule on a member's value of the right type: empty when it holds, otherwise what is wrong.
using Rule = std::string (*)(const nlohmann::ordered_json& value);

struct Member {
    const char* name;
    Type type;
    bool required;
    Rule rule;
};

// Checks an object's members against the lists: each present one of its type and within its
// rule, the required ones there, no member the lists do not name. Adds a problem for each
// fault under "at.member" (just "member" when at is empty); true when there was none.
bool CheckMembers(const std::filesystem::path& file, const std::string& at,
                  const nlohmann::ordered_json& object,
                  std::initializer_list<const std::vector<Member>*> lists,
                  std::vector<std::string>& problems);

// A text as JSON writes it, quotes and all, so a line break or a NUL in it shows in a problem.
std::string Quoted(const std::string& text);

// Rules.
// A name shows on one line wherever it goes: not blank, no line break or other control
// character.
std::string Name(const nlohmann::ordered_json& value);
std::string IntIn(const nlohmann::ordered_json& value, int low, int high);
std::string OneOf(const nlohmann::ordered_json& value, std::initializer_list<const char*> allowed);
std::string NotEmpty(const nlohmann::ordered_json& value);
std::string Quality(const nlohmann::ordered_json& value);
std::string Percent(const nlohmann::ordered_json& value);
std::string NotNegative(const nlohmann::ordered_json& value);

// The list member `member` of `object`: absent, not a list or empty each add a problem.
const nlohmann::ordered_json* NonEmptyList(const std::filesystem::path& file,
                                           const nlohmann::ordered_json& object,
                                           const std::string& at, const char* member,
                                           std::vector<std::string>& problems);

}  // namespace content
