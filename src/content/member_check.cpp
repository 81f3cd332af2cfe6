/*
 * Checks parsed JSON objects against tables of expected members and words each fault as a problem
 * in the caller's list. CheckMembers settles presence and type first and only then calls a
 * member's rule, so a rule may read its value as an int or a string without testing it. The rule
 * returns its complaint as text, and CheckMembers adds the file and the path to it. CheckMembers
 * goes on after a faulty member, so one pass can report several.
 */
#include "content/member_check.h"

#include <cstdint>
#include <limits>
#include <set>

#include "content/json_file.h"

namespace content {
using json = nlohmann::ordered_json;

namespace {
// An Int must fit in int, because IntIn later reads it with get<int>. The parser keeps 5 as
// unsigned and -5 as signed, so each form is compared in its own 64-bit type: 2147483648 is
// refused, and so is 3.0, which is a float.
bool HasType(const json& value, Type type) {
    if (type == Type::String) return value.is_string();
    if (type == Type::Bool) return value.is_boolean();
    if (type == Type::List) return value.is_array();
    if (!value.is_number_integer()) return false;
    return value.is_number_unsigned()
               ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
               : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                     value.get<int64_t>() <= std::numeric_limits<int>::max();
}

const char* TypeName(Type type) {
    switch (type) {
        case Type::String:
            return "must be a string";
        case Type::Bool:
            return "must be true or false";
        case Type::List:
            return "must be an array";
        case Type::Int:
            break;
    }
    // Also the answer for a whole number too large for int, since HasType refuses both alike.
    return "must be a whole number";
}
}  // namespace

bool CheckMembers(const std::filesystem::path& file, const std::string& at, const json& object,
                  std::initializer_list<const std::vector<Member>*> lists,
                  std::vector<std::string>& problems) {
    if (!object.is_object()) {
        problems.push_back(Problem(file, at, "must be an object"));
        return false;
    }
    // The list may already hold problems from earlier calls, so success means that it has not
    // grown, not that it is empty.
    size_t before = problems.size();
    std::set<std::string> known;
    for (const auto* members : lists) {
        for (const Member& member : *members) {
            known.insert(member.name);
            std::string where = at.empty() ? member.name : at + "." + member.name;
            auto found = object.find(member.name);
            if (found == object.end()) {
                if (member.required) problems.push_back(Problem(file, where, "missing"));
                continue;
            }
            if (!HasType(*found, member.type)) {
                problems.push_back(Problem(file, where, TypeName(member.type)));
                continue;
            }
            std::string wrong = member.rule ? member.rule(*found) : "";
            if (!wrong.empty()) problems.push_back(Problem(file, where, wrong));
        }
    }
    for (const auto& [key, value] : object.items()) {
        if (!known.count(key))
            problems.push_back(Problem(file, at.empty() ? key : at + "." + key, "unknown member"));
    }
    return problems.size() == before;
}

// Both ends are allowed: with 0..100, 100 passes and 101 gives "101 is outside 0..100".
std::string IntIn(const json& value, int low, int high) {
    int number = value.get<int>();
    if (number >= low && number <= high) return {};
    return std::to_string(number) + " is outside " + std::to_string(low) + ".." +
           std::to_string(high);
}

std::string OneOf(const json& value, std::initializer_list<const char*> allowed) {
    const std::string& text = value.get_ref<const std::string&>();
    std::string list;
    for (const char* one : allowed) {
        if (text == one) return {};
        list += list.empty() ? "" : ", ";
        list += '"' + std::string(one) + '"';
    }
    return Quoted(text) + " is not one of " + list;
}

std::string Quoted(const std::string& text) {
    // With the replace handler, bytes that are not valid UTF-8 become the replacement character;
    // the default handler would throw while a problem is being worded.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Name(const json& value) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.find_first_not_of(" \t\n\r\v\f") == std::string::npos) return "is blank";
    // Read as unsigned char: where char is signed, the bytes of a Cyrillic letter are negative and
    // would count as below 0x20.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) return Quoted(text) + " must be one line of text";
    }
    return {};
}

std::string NotEmpty(const json& value) {
    return value.get_ref<const std::string&>().empty() ? "is empty" : "";
}

std::string Quality(const json& value) {
    return OneOf(value, {"common", "rare", "legend", "myth"});
}

std::string Percent(const json& value) {
    return IntIn(value, 0, 100);
}

std::string NotNegative(const json& value) {
    return IntIn(value, 0, 1000000);
}

const json* NonEmptyList(const std::filesystem::path& file, const json& object,
                         const std::string& at, const char* member,
                         std::vector<std::string>& problems) {
    std::string where = at.empty() ? member : at + "." + member;
    auto found = object.find(member);
    if (found == object.end()) {
        problems.push_back(Problem(file, where, "missing"));
        return nullptr;
    }
    if (!found->is_array()) {
        problems.push_back(Problem(file, where, "must be an array"));
        return nullptr;
    }
    if (found->empty()) {
        problems.push_back(Problem(file, where, "is empty"));
        return nullptr;
    }
    // Points into object, so it holds only while object lives and is not changed.
    return &*found;
}

}  // namespace content
