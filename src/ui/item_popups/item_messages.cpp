#include "ui/item_popups/item_messages.h"

void ItemMessage::OnStart() {
    if (image) image->SetPicture(sprite);
}
