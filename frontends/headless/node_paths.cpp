/*
 * Turns nodes into addresses and addresses back into nodes. AddressOf climbs to the root and joins
 * the names on the way back through AddressBelow; Resolve walks down from the scene, one segment
 * at a time. Both directions count live siblings of the same name in tree order, and must go on
 * counting alike for an address to lead back to its node. An index is not lasting: when the first
 * "Gem" goes, "Gem[2]" becomes "Gem".
 */
#include "frontends/headless/node_paths.h"

#include <charconv>

namespace headless {

namespace {

// 1 for the first live sibling with this node's name, 2 for the second, …
int SameNameIndex(const Node& node) {
    // The node must have a parent, which AddressOf makes sure of by handling the root itself.
    int index = 0;
    for (const auto& sibling : node.Parent()->Children()) {
        if (sibling->IsDestroyRequested() || sibling->name != node.name) continue;
        ++index;
        if (sibling.get() == &node) break;
    }
    return index;
}

Node* NthChild(const Node& parent, std::string_view name, int index) {
    for (const auto& child : parent.Children()) {
        if (child->IsDestroyRequested() || child->name != name) continue;
        if (--index == 0) return child.get();
    }
    return nullptr;
}

// "Name[3]" → ("Name", 3); anything else is a plain name.
std::pair<std::string_view, int> SplitIndex(std::string_view segment) {
    size_t open = segment.rfind('[');
    if (open == std::string_view::npos || segment.size() < open + 3 || segment.back() != ']')
        return {segment, 1};
    int index = 0;
    const char* first = segment.data() + open + 1;
    const char* last = segment.data() + segment.size() - 1;
    auto [stop, failure] = std::from_chars(first, last, index);
    // "Name[1]" stays a plain name, since AddressBelow writes no suffix for the first sibling. So
    // does an index too large for an int.
    if (failure != std::errc() || stop != last || index < 2) return {segment, 1};
    return {segment.substr(0, open), index};
}

}  // namespace

std::string AddressOf(const Node& node) {
    if (!node.Parent()) return node.name;
    return AddressBelow(AddressOf(*node.Parent()), node);
}

std::string AddressBelow(const std::string& parentAddress, const Node& child) {
    int index = SameNameIndex(child);
    std::string suffix = index > 1 ? "[" + std::to_string(index) + "]" : "";
    std::string address;
    address.reserve(parentAddress.size() + 1 + child.name.size() + suffix.size());
    address += parentAddress;
    address += '/';
    address += child.name;
    address += suffix;
    return address;
}

Node* Resolve(const Scene& scene, std::string_view address) {
    size_t slash = address.find('/');
    if (address.substr(0, slash) != scene.name) return nullptr;
    Node* at = const_cast<Scene*>(&scene);
    // In "Main/Shop/Gem[2]" the loop finds "Shop" under the scene, then the second "Gem" under
    // that. Without a slash it does not run, and the scene itself is the result.
    while (at && slash != std::string_view::npos) {
        address.remove_prefix(slash + 1);
        slash = address.find('/');
        std::string_view segment = address.substr(0, slash);
        // A name that itself ends in "[n]" is found as it stands first.
        Node* exact = NthChild(*at, segment, 1);
        auto [name, index] = SplitIndex(segment);
        at = exact ? exact : NthChild(*at, name, index);
    }
    return at;
}

}  // namespace headless
