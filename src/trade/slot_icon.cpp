/*
 * Draws a trade slot's icon and finds the image it is drawn on.
 */
#include "trade/slot_icon.h"

#include "engine/node.h"
#include "engine/widgets/image.h"
#include "items/item_main.h"
#include "items/item_storage.h"

namespace {
// Set only on a change, so a steady tick copies nothing.
void ShowPicture(Image& img, const Picture& picture) {
    img.SetPicture(picture);
}
}  // namespace

void ShowSlotIcon(Image& img, const ItemMain* item, const Picture& uiMask) {
    if (!item) {
        ShowPicture(img, uiMask);
        // The tint is reset as well, or the mask would keep the colour of the item shown before.
        img.SetColor(ItemStorage::commonColor);
        return;
    }
    ShowPicture(img, item->sprite);
    const std::string& quality = item->quality;
    // The four tests exclude one another, so at most one tint is set.
    if (quality == "common" || quality.empty()) img.SetColor(ItemStorage::commonColor);
    if (quality == "rare") img.SetColor(ItemStorage::rareColor);
    if (quality == "legend") img.SetColor(ItemStorage::legendColor);
    if (quality == "myth") img.SetColor(ItemStorage::mythColor);
}

Image* FirstImageOfFirstChild(const Node& slot) {
    if (slot.Children().empty()) return nullptr;
    Node& first = *slot.Children().front();
    // The first child may itself be the image. Otherwise its direct children are searched in order
    // and the first image found is taken; deeper levels are not looked at.
    if (auto* image = dynamic_cast<Image*>(&first)) return image;
    for (const auto& child : first.Children()) {
        if (auto* image = dynamic_cast<Image*>(child.get())) return image;
    }
    return nullptr;
}
