/*
 * Manages the hero's item cells: finding room, adding, removing, packing together, weighing and
 * storing. The worn backpack in Hero::data decides how many leading cells take new items, while
 * searches, weight and storage cover all cells. Adding ends by weighing and storing the grid, but
 * a delayed add holds storing back until the last item has landed. Cells do the copying,
 * destroying and saving of their own item; this class decides which cell acts and when.
 */
#include "inventory/inventory.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "inventory/inventory_slot.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/item_storage.h"
#include "items/item_text.h"
#include "items/weapon.h"

// A cached sum, correct only as of the last CalculateInventoryWeight; loading, emptying the grid
// or changing worn items does not update it.
int Inventory::weight = 0;

namespace {
constexpr double kAfterUpdateSeconds = 0.03;
const Color kUnusableFrame = {1, 1, 1, 0.2f};
}  // namespace

InventorySlot* Inventory::SlotAt(size_t index) const {
    return index < inventory.size() ? inventory[index].get() : nullptr;
}

// Without a backpack no cell is usable. The smaller number wins, so a backpack of 40 over 30 cells
// gives 30.
int Inventory::UsableCount() const {
    const Ref<Backpack>& backpack = Hero::data.backpack;
    int usable = backpack ? backpack->slotsCount : 0;
    return std::min(usable, static_cast<int>(inventory.size()));
}

int Inventory::FindEmptySlot() const {
    for (int i = 0; i < UsableCount(); ++i) {
        InventorySlot* cell = SlotAt(i);
        if (cell && !cell->Item()) return i;
    }
    return -1;
}

void Inventory::AddItem(const ItemMain& item) {
    AddInto(item, nullptr);
}

// A usable empty cell comes first, then orInto, even beyond the backpack, if it is empty. With
// neither, the item is not added and the player is told.
void Inventory::AddInto(const ItemMain& item, InventorySlot* orInto) {
    int slot = FindEmptySlot();
    InventorySlot* cell = slot >= 0 ? SlotAt(slot) : nullptr;
    if (!cell && orInto && !orInto->Item()) cell = orInto;
    if (!cell) {
        // The design words this in Russian only; an English player reads it in English.
        Tell(messager, InLanguage("Инвентарь полон", "Inventory full"),
             InLanguage("В моем рюкзаке не хватает места для новых предметов.",
                        "There is no room in my backpack for new items."));
    } else {
        cell->Put(item);
    }
    CalculateInventoryWeight();
    // While another item is on its way, the cells are no whole state: they are stored once
    // it lands.
    if (inTransit_ == 0) SaveInventorySlots();
}

void Inventory::AddItemAfterUpdate(const ItemMain& item, Ref<InventorySlot> orInto) {
    // The copy is made now because the caller's item may be gone when the delay ends; the callback
    // shares ownership of it.
    std::shared_ptr<const Node> kept = item.CloneSelf();
    ++inTransit_;
    Engine::Get().After(kAfterUpdateSeconds, this, [this, kept, orInto] {
        // Lowered before the add, so the last item to land finds 0 and stores the cells. With two
        // on the way, the first landing leaves 1 and stores nothing.
        --inTransit_;
        AddInto(static_cast<const ItemMain&>(*kept), orInto.get());
    });
}

// Searches the cells beyond the backpack too, so an item there can still be found and deleted.
InventorySlot* Inventory::SlotHolding(const std::string& n) const {
    for (const Ref<InventorySlot>& cell : inventory) {
        ItemMain* held = cell ? cell->Item() : nullptr;
        if (held && held->nameRus == n) return cell.get();
    }
    return nullptr;
}

// Removes one item per call, the first match, and updates the weight. The stored cells keep the
// old state until the next save.
bool Inventory::DeleteItem(const std::string& n) {
    InventorySlot* cell = SlotHolding(n);
    if (!cell) return false;
    cell->Empty();
    CalculateInventoryWeight();
    return true;
}

bool Inventory::FindItem(const std::string& n) const {
    return SlotHolding(n) != nullptr;
}

// Sums everything anew instead of adjusting the old total, so repeated calls do no harm. An item
// being destroyed no longer counts, since Item() hides it.
void Inventory::CalculateInventoryWeight() {
    int total = 0;
    for (const Ref<InventorySlot>& cell : inventory) {
        if (ItemMain* held = cell ? cell->Item() : nullptr) total += held->weight;
    }
    const Hero::Data& hero = Hero::data;
    if (hero.weapon) total += hero.weapon->weight;
    if (hero.head) total += hero.head->weight;
    if (hero.body) total += hero.body->weight;
    if (hero.backpack) total += hero.backpack->weight;
    weight = total;
}

// Must run again after the worn backpack changes, as the cells keep their own usable flag. With 10
// slots, cells 0 to 9 get the backpack's quality colour and the rest the dim one.
void Inventory::SlotsUpload() {
    const Ref<Backpack>& backpack = Hero::data.backpack;
    int usable = UsableCount();
    for (int i = 0; i < static_cast<int>(inventory.size()); ++i) {
        InventorySlot* cell = SlotAt(i);
        if (!cell) continue;
        Color tint =
            backpack && i < usable ? ItemStorage::SwitchQualityColor(*backpack) : kUnusableFrame;
        if (cell->frame) cell->frame->SetColor(tint);
        // Front ends that draw no frames show the tint on the cell's text.
        if (cell->nameLabel) cell->nameLabel->SetColor(tint);
        cell->usable = i < usable;
    }
    if (slotsText) {
        std::string counts = std::to_string(usable) + InLanguage(" из ", " of the ") +
                             std::to_string(inventory.size());
        slotsText->SetText(InLanguage("Рюкзак вмещает " + counts + " ячеек; в ячейки с " +
                                          kUnusableMark + " новое не кладётся.",
                                      "The backpack holds " + counts + " cells; cells marked " +
                                          kUnusableMark + " take nothing new."));
    }
}

void Inventory::SortsInventory() {
    // Usable cells' items move to the front in their order; cells beyond are not touched.
    int next = 0;
    for (int i = 0; i < UsableCount(); ++i) {
        InventorySlot* cell = SlotAt(i);
        ItemMain* held = cell ? cell->Item() : nullptr;
        if (!held) continue;
        // Skips missing cells and stops at i at the latest, since cell i exists.
        while (!SlotAt(next))
            ++next;
        // The target is empty here: items at 0, 2 and 3 leave next at 1, so 2 moves to 1 and 3 to
        // 2. This matters because MoveFrom destroys whatever the target holds.
        if (next != i) SlotAt(next)->MoveFrom(*cell);
        ++next;
    }
}

void Inventory::SaveInventorySlots() {
    for (const Ref<InventorySlot>& cell : inventory) {
        if (cell) cell->Save();
    }
}

void Inventory::LoadInventorySlots() {
    for (const Ref<InventorySlot>& cell : inventory) {
        if (cell) cell->Load();
    }
}

// Empties the cells only; their stored texts stay until SaveInventorySlots deletes the keys of the
// empty cells.
void Inventory::DeleteAllInventory() {
    for (const Ref<InventorySlot>& cell : inventory) {
        if (cell) cell->Empty();
    }
}

void Inventory::OnStart() {
    SlotsUpload();
}

void Inventory::OnEnable() {
    // Not when the screen is built: the cells have not loaded their items yet, and storing
    // them now would wipe the saved ones.
    if (!IsStarted()) return;
    CalculateInventoryWeight();
    if (inTransit_ > 0) return;  // stored once the item on its way lands
    // Cells and hero are stored together, so an item moved between the grid and the worn set is
    // not saved in both places or in neither.
    SaveInventorySlots();
    Hero::Save();
}

// Composed again only when the weight, the limit or the language changed.
void Inventory::OnFixedTick() {
    if (!weightText) return;
    ShownWeight now{Hero::data.IsRussian(), weight, Hero::data.maxWeight};
    // An unset shownWeight equals no value, so the first tick always writes the line.
    if (shownWeight == now) return;
    shownWeight = now;
    weightText->SetText(InLanguage("Вес: ", "Weight: ") + std::to_string(weight) + "/" +
                        std::to_string(Hero::data.maxWeight));
}
