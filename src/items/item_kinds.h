#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ItemMain;

// A new, empty item of the class that a kind tag names ("wepn", "head", "body", "bag",
// "stuff", "cons"); null for any other tag.
std::unique_ptr<ItemMain> MakeItemOfKind(std::string_view types);

// An item made from its stored text: the class chosen by its "types" member, then filled
// from the text. Members of the wrong type keep the kind's start values and numbers out of
// the game's range are brought into it; problems says what was wrong. No item when the text
// is not a JSON object or names no kind the game has.
struct RestoredItem {
    std::unique_ptr<ItemMain> item;
    std::vector<std::string> problems;
};
RestoredItem RestoreItem(std::string_view text);

// Whether a and b are of one kind and every stored field is equal.
bool SameStoredFields(const ItemMain& a, const ItemMain& b);
// The comparison of stored fields for items of item's class (null for a class no kind has),
// for a caller that compares one class many times: finding it costs a name compare a kind.
using SameFieldsOfKind = bool (*)(const ItemMain& a, const ItemMain& b);
SameFieldsOfKind SameStoredFieldsOf(const ItemMain& item);
