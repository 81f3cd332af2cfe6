#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/json/json_text.h"
#include "engine/json/parse_json.h"
#include "engine/json/shortest_float.h"

// One stored field of a record: its JSON name and the member it lives in.
template <class Owner, class Member>
struct JsonField {
    std::string_view name;
    Member Owner::*member;
    constexpr JsonField(std::string_view fieldName, Member Owner::*fieldMember)
        : name(fieldName), member(fieldMember) {}
};

// A record lists its stored fields once, in declaration order:
//   static constexpr auto Fields() { return std::tuple{JsonField{"x", &Clock3::x}, ...}; }
// A derived record may std::tuple_cat its base's Fields() with its own.
template <class T>
concept JsonRecord = requires {
    T::Fields();
};

namespace json_record {

using ReadTree = nlohmann::ordered_json;
using WriteTree = nlohmann::ordered_json;  // keeps the fields in the record's order

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

// The shortest text that reads back as the same float (0.1f is written "0.1").
inline double ShortestDouble(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    *ShortestFloat(value, text) = '\0';
    double shortest = std::strtod(text, nullptr);
    // Near the float's limit the short text reads back just out of its range.
    return std::fabs(shortest) <= std::numeric_limits<float>::max() ? shortest : value;
}

template <class T>
WriteTree ToTree(const T& value) {
    if constexpr (JsonRecord<T>) {
        WriteTree object = WriteTree::object();
        std::apply(
            [&](const auto&... field) {
                ((object[std::string(field.name)] = ToTree(value.*field.member)), ...);
            },
            T::Fields());
        return object;
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        WriteTree array = WriteTree::array();
        for (const auto& element : value) {
            array.push_back(ToTree(static_cast<const typename T::value_type&>(element)));
        }
        return array;
    } else if constexpr (std::is_same_v<T, float>) {
        return ShortestDouble(value);
    } else {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, double> ||
                          std::is_same_v<T, bool> || std::is_same_v<T, std::string>,
                      "not a stored field type");
        return value;
    }
}

// Appends value's compact text, the same as ToTree(value).dump() with errors replaced, but
// without building the tree: stored records are written whenever they change.
template <class T>
void AppendJson(std::string& out, const T& value) {
    if constexpr (JsonRecord<T>) {
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... field) {
                auto one = [&](const auto& each) {
                    if (!first) out += ',';
                    first = false;
                    json_text::AppendString(out, each.name);
                    out += ':';
                    AppendJson(out, value.*each.member);
                };
                (one(field), ...);
            },
            T::Fields());
        out += '}';
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            AppendJson(out, static_cast<const typename T::value_type&>(element));
        }
        out += ']';
    } else if constexpr (std::is_same_v<T, float>) {
        // A whole float up to 2^24 is its own shortest text (the clock's are all so).
        bool whole = std::trunc(value) == value && std::fabs(value) <= 16777216.0f;
        json_text::AppendDouble(out, whole ? value : ShortestDouble(value));
    } else if constexpr (std::is_same_v<T, double>) {
        json_text::AppendDouble(out, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, int>) {
        json_text::AppendInt(out, value);
    } else {
        static_assert(std::is_same_v<T, std::string>, "not a stored field type");
        json_text::AppendString(out, value);
    }
}

// The members of a record's text that were refused (present with the wrong type or range)
// and those the text lacks, by name ("time.x" for a nested one).
struct ReadNotes {
    std::vector<std::string> rejected;
    std::vector<std::string> missing;
};

template <class T>
void ReadFields(T& record, const ReadTree& object, ReadNotes* notes = nullptr,
                std::string_view prefix = {});

// Overwrites value only when the tree holds the right type within range; false otherwise.
// A record's own members that are refused or missing are named in notes, after prefix.
template <class T>
bool FromTree(T& value, const ReadTree& tree, ReadNotes* notes = nullptr,
              std::string_view prefix = {}) {
    if constexpr (JsonRecord<T>) {
        if (!tree.is_object()) return false;
        ReadFields(value, tree, notes, prefix);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!tree.is_boolean()) return false;
        value = tree.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        if (!tree.is_number_integer()) return false;
        if (tree.is_number_unsigned()) {
            if (tree.get<uint64_t>() > uint64_t{std::numeric_limits<int>::max()}) return false;
        } else {
            int64_t number = tree.get<int64_t>();
            if (number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max()) {
                return false;
            }
        }
        value = tree.get<int>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!tree.is_number()) return false;
        double number = tree.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<T>::max()) {
            return false;
        }
        value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!tree.is_string()) return false;
        value = tree.get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        // A list is taken whole or not at all.
        if (!tree.is_array()) return false;
        T list;
        list.reserve(tree.size());
        for (const auto& item : tree) {
            typename T::value_type element{};
            if (!FromTree(element, item)) return false;
            list.push_back(std::move(element));
        }
        value = std::move(list);
    } else {
        static_assert(IsArray<T>::value, "not a stored field type");
        // A fixed array takes as many leading elements as both sides have; a longer text
        // loses its tail, a shorter one leaves the last elements as they were.
        if (!tree.is_array()) return false;
        T array = value;
        for (size_t i = 0; i < array.size() && i < tree.size(); ++i) {
            if (!FromTree(array[i], tree[i])) return false;
        }
        value = array;
    }
    return true;
}

template <class T>
void ReadFields(T& record, const ReadTree& object, ReadNotes* notes, std::string_view prefix) {
    std::apply(
        [&](const auto&... field) {
            auto readOne = [&](const auto& one) {
                auto found = object.find(one.name);
                auto named = [&] { return std::string(prefix) + std::string(one.name); };
                if (found == object.end()) {
                    if (notes) notes->missing.push_back(named());
                    return;
                }
                if (!FromTree(record.*one.member, *found, notes, named() + ".") && notes) {
                    notes->rejected.push_back(named());
                }
            };
            (readOne(field), ...);
        },
        T::Fields());
}

}  // namespace json_record

// Calls visit(name, member) for every stored field of record, in order.
template <JsonRecord T, class Visit>
void VisitFields(T& record, Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field.name, record.*field.member), ...); },
               std::remove_const_t<T>::Fields());
}

// Whether every stored field of a equals that of b (nested records field by field).
template <JsonRecord T>
bool SameFields(const T& a, const T& b) {
    return std::apply(
        [&](const auto&... field) {
            auto same = [&](const auto& one) {
                using Member = std::remove_cvref_t<decltype(a.*one.member)>;
                if constexpr (JsonRecord<Member>) {
                    return SameFields(a.*one.member, b.*one.member);
                } else {
                    return a.*one.member == b.*one.member;
                }
            };
            return (same(field) && ...);
        },
        T::Fields());
}

// Compact JSON with the record's fields in declaration order.
template <JsonRecord T>
std::string WriteJson(const T& record) {
    // Text that is not UTF-8 is written with replacement characters rather than failing.
    std::string text;
    json_record::AppendJson(text, record);
    return text;
}

// Overwrites the members present in text with the right type and range, leaves the rest and
// ignores unknown members; notes names the members present but refused and those missing.
// False (record untouched) when text is not a JSON object.
template <JsonRecord T>
bool ReadJson(T& record, std::string_view text, json_record::ReadNotes* notes = nullptr) {
    auto tree = ParseJson(text);
    if (!tree.is_object()) return false;
    json_record::ReadFields(record, tree, notes, {});
    return true;
}
