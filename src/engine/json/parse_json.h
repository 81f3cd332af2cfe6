#pragma once

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace json_parse {

using Tree = nlohmann::ordered_json;

// Builds the ordered tree as the text goes. The library's own builder looks each member up
// among all before it, so an object of many members took seconds; here each member goes on the
// end, and an object's repeated members are folded once it closes (the last value wins, in the
// first one's place, as the library does).
class OrderedBuilder : public nlohmann::json_sax<Tree> {
public:
    Tree root;

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(Tree::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Tree::object()); }
    bool start_array(std::size_t) override { return Open(Tree::array()); }
    bool end_array() override { return Close(); }
    bool end_object() override {
        FoldRepeated(Members(*open_.back()));
        return Close();
    }
    bool key(string_t& name) override {
        auto& members = Members(*open_.back());
        members.emplace_back(std::move(name), nullptr);
        member_ = &members.back().second;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    using Member = std::pair<const std::string, Tree>;
    static std::vector<Member>& Members(Tree& object) { return *object.get_ptr<Tree::object_t*>(); }

    Tree* Place(Tree value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Tree& parent = *open_.back();
        if (parent.is_array()) {
            parent.get_ptr<Tree::array_t*>()->push_back(std::move(value));
            return &parent.get_ptr<Tree::array_t*>()->back();
        }
        *member_ = std::move(value);
        return member_;
    }
    template <class Value>
    bool Put(Value&& value) {
        Place(Tree(std::forward<Value>(value)));
        return true;
    }
    bool Open(Tree value) {
        open_.push_back(Place(std::move(value)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    static void FoldRepeated(std::vector<Member>& members) {
        if (members.size() < 2) return;
        std::vector<std::size_t> order(members.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return members[a].first < members[b].first;
        });
        std::vector<bool> dropped(members.size(), false);
        bool any = false;
        for (std::size_t i = 0; i + 1 < order.size(); ++i) {
            std::size_t j = i;
            while (j + 1 < order.size() && members[order[j + 1]].first == members[order[i]].first)
                ++j;
            if (j == i) continue;
            members[order[i]].second = std::move(members[order[j]].second);
            for (std::size_t k = i + 1; k <= j; ++k)
                dropped[order[k]] = true;
            any = true;
            i = j;
        }
        if (!any) return;
        std::vector<Member> kept;
        kept.reserve(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (!dropped[i]) kept.emplace_back(members[i].first, std::move(members[i].second));
        }
        members.clear();
        for (Member& member : kept)
            members.emplace_back(member.first, std::move(member.second));
    }

    std::vector<Tree*> open_;
    Tree* member_ = nullptr;
};

}  // namespace json_parse

// Reads outside text (a stored record, a content file, an automation line) into the game's
// ordered tree, in time that grows with the text however many members an object has.
// Discarded when the text is not JSON.
inline nlohmann::ordered_json ParseJson(std::string_view text) {
    json_parse::OrderedBuilder builder;
    if (!nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &builder))
        return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    return std::move(builder.root);
}
