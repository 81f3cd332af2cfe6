#include "inventory/inventory_slot.h"

#include <string>

#include "engine/store/store.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "inventory/inventory.h"
#include "items/item_kinds.h"
#include "items/item_main.h"
#include "items/item_storage.h"

ItemMain* InventorySlot::Item() const {
    ItemMain* held = item.get();
    return held && !held->IsDestroyRequested() ? held : nullptr;
}

void InventorySlot::Hold(ItemMain& held) {
    Empty();
    item = &held;
}

void InventorySlot::Put(const ItemMain& original) {
    // The copy is made before the old item goes, in case original is that item.
    ItemMain& copy = Instantiate(original, this);
    Hold(copy);
}

void InventorySlot::Empty() {
    if (item) Destroy(item.get());
    item = nullptr;
}

void InventorySlot::MoveFrom(InventorySlot& from) {
    ItemMain* moved = from.Item();
    if (!moved || &from == this) return;
    from.item = nullptr;
    Adopt(*moved);
    Hold(*moved);
}

void InventorySlot::OpenThisSlot() {
    if (ItemMain* held = Item()) held->FillMainMessage();
}

void InventorySlot::Save() {
    Store& store = Store::Current();
    ItemMain* held = Item();
    const std::string* text = held ? &stored_.Of(*held) : nullptr;
    uint64_t version = held ? stored_.Version() : 0;
    // A cell still holding what it stored last, or still empty, costs the store nothing.
    if (!written_.NeedsWrite(store, version)) return;
    if (text) {
        store.SetString(name, *text);
    } else {
        store.DeleteKey(name);
    }
    written_.Wrote(store, version);
}

void InventorySlot::Load() {
    loaded_ = true;
    written_.Forget();
    Store& store = Store::Current();
    if (!store.HasKey(name)) return;
    RestoredItem restored = RestoreItem(store.GetString(name));
    if (!restored.problems.empty()) {
        std::string problems;
        for (const std::string& problem : restored.problems)
            problems += (problems.empty() ? "" : ", ") + problem;
        store.NoteUnreadable(name, problems);
    }
    if (!restored.item) return;  // a kind the game does not have: the cell stays as it was
    restored.item->name = restored.item->nameRus;
    ItemMain& held = static_cast<ItemMain&>(AddChild(std::move(restored.item)));
    Hold(held);
}

void InventorySlot::OnCreate() {
    img = FirstImageOfFirstChild();
    // A cell on a panel first shown in mid-play was loaded by the hero's start-up and has
    // changed since: the stored text is older than what it holds.
    if (!loaded_) Load();
}

Image* InventorySlot::FirstImageOfFirstChild() const {
    if (Children().empty()) return nullptr;
    Node& first = *Children().front();
    if (auto* image = dynamic_cast<Image*>(&first)) return image;
    for (const auto& child : first.Children()) {
        if (auto* image = dynamic_cast<Image*>(child.get())) return image;
    }
    return nullptr;
}

// Every cell, every tick: nothing is composed or set unless what the cell shows changed.
void InventorySlot::OnFixedTick() {
    ItemMain* held = Item();
    bool changed = shown.Take(held);
    if (!changed && usable == shownUsable) return;
    shownUsable = usable;
    if (nameLabel) {
        // A cell beyond the backpack is marked by more than its dim colour, which not every
        // terminal can show.
        std::string mark = usable ? "" : kUnusableMark;
        nameLabel->SetText(held ? mark + (usable ? "" : " ") + ColouredName(*held)
                                : (usable ? "—" : mark));
        nameLabel->SetDescription(QualitySign(held));
    }
    if (!img) return;
    if (!held) {
        img->SetPicture(uiMask);
        img->SetColor(ItemStorage::commonColor);
        return;
    }
    img->SetPicture(held->sprite);
    // An unlisted quality keeps the icon's colour as it was.
    const std::string& quality = held->quality;
    if (quality == "common" || quality.empty()) img->SetColor(ItemStorage::commonColor);
    if (quality == "rare") img->SetColor(ItemStorage::rareColor);
    if (quality == "legend") img->SetColor(ItemStorage::legendColor);
    if (quality == "myth") img->SetColor(ItemStorage::mythColor);
}
