#include "items/stored_item_text.h"

#include <cassert>
#include <typeinfo>

#include "items/item_kinds.h"
#include "items/item_main.h"

StoredItemText& StoredItemText::operator=(const StoredItemText&) {
    copy_.reset();
    text_.clear();
    return *this;
}

StoredItemText::~StoredItemText() = default;

const std::string& StoredItemText::Of(const ItemMain& item) {
    // The same mark is the same object with no rule at it since: nothing to compare.
    if (copy_ && item.changeMark == mark_) {
        assert(same_ && same_(*copy_, item) && "a stored field of an item changed unmarked");
        return text_;
    }
    mark_ = item.changeMark;
    // The class's comparison is found once per copy: finding it every tick cost a name
    // compare a kind, more than comparing the fields.
    const ItemMain* copied = copy_.get();
    if (!copied || typeid(*copied) != typeid(item) || !same_ || !same_(*copied, item)) {
        copy_.reset(static_cast<ItemMain*>(item.CloneSelf().release()));
        same_ = SameStoredFieldsOf(item);
        text_ = item.ToJson();
        ++version_;
    }
    return text_;
}
