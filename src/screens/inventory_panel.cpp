/*
 * Builds the inventory side of the main screen and connects it to the hero. Start items and the
 * catalogue lists come from the shared item templates, so those have to be filled before this
 * runs. Worn items are read through small getter functions at each refresh or press, which lets
 * the cells follow a change of equipment without being told. The finished inventory is published
 * both on the Hero node and in Hero::data, where other code looks it up.
 */
#include "screens/inventory_panel.h"

#include <string>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "hero/hero.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "inventory/inventory_slot.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/item_face.h"
#include "items/item_storage.h"
#include "items/item_templates.h"
#include "items/weapon.h"
#include "ui/item_popups/item_popup_templates.h"
#include "ui/language_component.h"
#include "ui/messager.h"

namespace {
constexpr int kGridColumns = 5;

// One of the hero's worn items: its name in its colour, refreshed every fixed tick, composed
// again only when the item or the language changed.
class WornItemText : public Label {
    ASHEN_NODE(WornItemText, "label")
public:
    std::string captionRus;
    std::string captionEng;
    // A getter instead of a stored item, so that each refresh sees what is worn at that moment.
    ItemMain* (*worn)() = nullptr;

    using Label::Label;
    void OnStart() override { Refresh(); }
    void OnFixedTick() override { Refresh(); }

private:
    ItemFace shown;
    bool russian = false;

    void Refresh() {
        ItemMain* item = worn ? worn() : nullptr;
        // Take stands in a statement of its own so that it runs on every refresh; inside the
        // condition below, a language change tested first could skip it and leave `shown` behind.
        bool changed = shown.Take(item);
        changed = changed || russian != Hero::data.IsRussian();
        if (!changed) return;
        russian = Hero::data.IsRussian();
        std::string composed = Hero::data.Text(captionRus, captionEng) + ": ";
        // With nothing worn the text is just the caption, such as "Helmet: ".
        if (item) composed += ColouredName(*item);
        SetText(composed);
        SetDescription(QualitySign(item));
    }
};

struct WornCell {
    const char* name;
    const char* captionRus;
    const char* captionEng;
    ItemMain* (*worn)();
};

// The lambdas capture nothing, so they convert to plain function pointers; the casts give the four
// different item types one common return type.
const WornCell kWornCells[] = {
    {"Weapon", "Оружие", "Weapon", [] { return static_cast<ItemMain*>(Hero::data.weapon.get()); }},
    {"Head", "Шлем", "Helmet", [] { return static_cast<ItemMain*>(Hero::data.head.get()); }},
    {"Body", "Броня", "Armour", [] { return static_cast<ItemMain*>(Hero::data.body.get()); }},
    {"Backpack", "Рюкзак", "Backpack",
     [] { return static_cast<ItemMain*>(Hero::data.backpack.get()); }},
};

InventorySlot& AddCell(Grid& grid, int index) {
    auto& cell = grid.Add<InventorySlot>("Slot" + std::to_string(index));
    // The first child holds the icon, so a button shows it beside the item's name.
    auto& open = cell.Add<Button>("Open");
    // The icon has to be added before the name label to remain the first child.
    open.Add<Image>("Icon");
    cell.nameLabel = open.Add<Label>("Name", "");
    cell.frame = cell.Add<Image>("Frame");
    // The callback holds a Ref and tests it, since the button's listener could otherwise use a
    // slot that is gone.
    Ref<InventorySlot> self(cell);
    open.AddListener([self] {
        if (self) self->OpenThisSlot();
    });
    return cell;
}

void AddWornCells(Node& panel) {
    auto& row = panel.Add<Row>("Worn");
    for (const WornCell& worn : kWornCells) {
        auto& button = row.Add<Button>(worn.name);
        auto& text = button.Add<WornItemText>("Name", "");
        text.captionRus = worn.captionRus;
        text.captionEng = worn.captionEng;
        text.worn = worn.worn;
        // Copies the getter, so the press opens the item worn then; an empty place ignores the
        // press.
        auto get = worn.worn;
        button.AddListener([get] {
            if (ItemMain* item = get()) item->FillMainMessage();
        });
    }
}

}  // namespace

void AddInventoryPanel(Scene& scene, Hero& hero) {
    const ItemTemplates& templates = ItemTemplates::Current();
    hero.startWeapon = templates.startWeapon;
    hero.startHead = templates.startHead;
    hero.startBody = templates.startBody;
    hero.startBackpack = templates.startBackpack;

    // Without a popup service there is nowhere to put the templates, and the rest of the panel is
    // still built.
    if (hero.messager) AddItemPopupTemplates(*hero.messager);

    auto& inventory = scene.Add<Inventory>("Inventory");
    inventory.messager = hero.messager;
    inventory.weightText = inventory.Add<Label>("Weight", "");
    AddWornCells(inventory);
    auto& grid = inventory.Add<Grid>("Cells");
    grid.columns = kGridColumns;
    // Cells are appended in index order, so position i in the list is the node "Slot" + i, laid
    // out five to a row.
    for (int i = 0; i < kInventoryCellCount; ++i)
        inventory.inventory.emplace_back(AddCell(grid, i));
    inventory.slotsText = inventory.Add<Label>("Slots", "");
    auto& sort = inventory.Add<Button>("Sort");
    AddTranslatedLabel(sort, "Label", "Сортировать", "Sort");
    Ref<Inventory> sorted(inventory);
    sort.AddListener([sorted] {
        if (sorted) sorted->SortsInventory();
    });
    // ConnectJournal takes the inventory from the Hero node, while the radio and the special
    // events take it from Hero::data, so both must be set.
    hero.inventory = inventory;
    Hero::data.inventory = inventory;

    auto& storage = scene.Add<ItemStorage>("ItemStorage");
    storage.tag = "ItemStorage";
    storage.inventory = inventory;
    // Each list of the catalogue mirrors the template list of the same name.
    storage.consumables = RefsTo(templates.consumables);
    storage.weapons = RefsTo(templates.weapons);
    storage.head = RefsTo(templates.head);
    storage.body = RefsTo(templates.body);
    storage.backpack = RefsTo(templates.backpack);
    storage.stuff = RefsTo(templates.stuff);
}
