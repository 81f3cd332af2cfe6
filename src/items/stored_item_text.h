#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ItemMain;

// The stored text of the item one holder keeps (a cell, a worn slot), composed again only
// when a stored field of the item changed: most ticks store what they stored before, and
// the fields are compared only when the item's change mark moved.
class StoredItemText {
public:
    StoredItemText() = default;
    // A copied holder composes its own text afresh.
    StoredItemText(const StoredItemText&) {}
    StoredItemText& operator=(const StoredItemText&);
    ~StoredItemText();

    const std::string& Of(const ItemMain& item);
    // Grows whenever Of composes a new text (never 0 once it has composed one).
    uint64_t Version() const { return version_; }

private:
    uint64_t version_ = 0;
    uint64_t mark_ = 0;  // the item's change mark when copy_ was last compared with it
    bool (*same_)(const ItemMain&, const ItemMain&) = nullptr;  // for copy_'s class
    std::unique_ptr<ItemMain> copy_;                            // the fields text_ was made from
    std::string text_;
};
