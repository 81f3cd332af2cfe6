#include "trade/slot_icon.h"

#include "engine/node.h"
#include "engine/widgets/image.h"
#include "items/item_main.h"
#include "items/item_storage.h"

namespace {
// Set only on a change, so a steady tick copies nothing.
void ShowPicture(Image& img, const Picture& picture) {
    if (img.picture.path != picture.path || img.picture.found != picture.found)
        img.picture = picture;
}
}  // namespace

void ShowSlotIcon(Image& img, const ItemMain* item, const Picture& uiMask) {
    if (!item) {
        ShowPicture(img, uiMask);
        img.color = ItemStorage::commonColor;
        return;
    }
    ShowPicture(img, item->sprite);
    const std::string& quality = item->quality;
    if (quality == "common" || quality.empty()) img.color = ItemStorage::commonColor;
    if (quality == "rare") img.color = ItemStorage::rareColor;
    if (quality == "legend") img.color = ItemStorage::legendColor;
    if (quality == "myth") img.color = ItemStorage::mythColor;
}

Image* FirstImageOfFirstChild(const Node& slot) {
    if (slot.Children().empty()) return nullptr;
    Node& first = *slot.Children().front();
    if (auto* image = dynamic_cast<Image*>(&first)) return image;
    for (const auto& child : first.Children()) {
        if (auto* image = dynamic_cast<Image*>(child.get())) return image;
    }
    return nullptr;
}
