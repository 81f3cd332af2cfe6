/*
 * Fills a popup copy from an item and logs its name and description.
 */
#include "ui/item_popups/item_messages.h"

#include "items/item_main.h"
#include "items/item_storage.h"
#include "ui/message_log.h"

void ItemMessage::OnStart() {
    if (image) image->SetPicture(sprite);
}

void ShowItem(ItemMessage& popup, const ItemMain& item) {
    // Only stored here: OnStart hands it to the image, so ShowItem has to run before the popup
    // starts.
    popup.sprite = item.sprite;
    Color color = ItemStorage::SwitchQualityColor(item);
    if (popup.image) popup.image->SetColor(color);
    if (popup.qualityText) {
        popup.qualityText->SetColor(color);
        popup.qualityText->SetText(ItemStorage::SwitchQualityText(item));
    }
    if (popup.nameText) popup.nameText->SetText(item.names);
    if (popup.descText) popup.descText->SetText(item.description);
    MessageLog::Record(item.names, item.description);
}
