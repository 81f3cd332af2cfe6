#pragma once

#include <memory>
#include <string_view>

class ItemMain;

// A new, empty item of the class that a kind tag names ("wepn", "head", "body", "bag",
// "stuff", "cons"); null for any other tag.
std::unique_ptr<ItemMain> MakeItemOfKind(std::string_view types);

// An item made from its stored text: the class chosen by its "types" member, then filled
// from the text. Null when the text names no kind the game has.
std::unique_ptr<ItemMain> RestoreItem(std::string_view text);
