#pragma once

#include <string>

class ItemMain;

// What a cell or a worn-item line last showed of an item: its names, quality and picture, or
// that there was none. Refreshes run every fixed tick; with the face kept they can tell that
// nothing changed without composing a text.
class ItemFace {
public:
    // Takes the face of `item` (null for none); true when it differs from the last one
    // taken, and always the first time.
    bool Take(const ItemMain* item);

private:
    bool taken_ = false;
    bool held_ = false;
    std::string names_;
    std::string quality_;
    std::string picture_;
};

// The item's names in its quality colour: "<color=#rrggbb>names</color>".
std::string ColouredName(const ItemMain& item);

// The item's quality in words, as its popup writes it, for a widget that shows the item in
// its colour (a colour alone tells nothing to some players); empty for no item.
std::string QualitySign(const ItemMain* item);
