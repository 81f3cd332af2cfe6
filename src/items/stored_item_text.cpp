#include "items/stored_item_text.h"

#include "items/item_kinds.h"
#include "items/item_main.h"

StoredItemText& StoredItemText::operator=(const StoredItemText&) {
    copy_.reset();
    text_.clear();
    return *this;
}

StoredItemText::~StoredItemText() = default;

const std::string& StoredItemText::Of(const ItemMain& item) {
    if (!copy_ || !SameStoredFields(*copy_, item)) {
        copy_.reset(static_cast<ItemMain*>(item.CloneSelf().release()));
        text_ = item.ToJson();
        ++version_;
    }
    return text_;
}
