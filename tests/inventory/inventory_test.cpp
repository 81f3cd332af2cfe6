/*
 * Checks what the inventory does with its cells: where a new item lands, what sorting and deleting
 * touch, how the weight adds up and how cells are drawn. The tests put items straight into chosen
 * cells, wear a backpack of a given size, call one inventory method and read back cells, popups or
 * the store. The rule behind many of them is that cells past the backpack's size take no new
 * items, yet what already lies there is kept, weighed and stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/store.h"
#include "items/item_templates.h"
#include "tests/items/item_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class InventoryTest : public ItemFixture {
protected:
    // Gives the Russian names by cell, with "" for an empty one, cut or padded to eight entries so
    // that a test can write out the whole expected list. An item in cell 8 or further does not
    // show here.
    Strings Names() {
        Strings names;
        for (size_t i = 0; i < inventory().inventory.size(); ++i)
            names.push_back(InCell(static_cast<int>(i)) ? InCell(static_cast<int>(i))->nameRus
                                                        : "");
        names.resize(8);
        return names;
    }
};

TEST_F(InventoryTest, GridHasACellForEverySlotOfTheLargestBackpack) {
    // The size comes from the loaded templates, so a larger backpack added there without more
    // cells in the grid fails here.
    EXPECT_GE(static_cast<int>(inventory().inventory.size()),
              ItemTemplates::Current().LargestBackpack());
}

TEST_F(InventoryTest, OnlyTheBackpacksCellsTakeNewItems) {
    Wear(6);
    FillCells(6);
    // Cells 0 to 5 are taken and the grid goes on after them, so -1 means that the search ends at
    // the backpack's size, not at the grid's.
    EXPECT_EQ(inventory().FindEmptySlot(), -1);
    inventory().AddItem(Make<Stuff>("Гайки"));
    EXPECT_EQ(PopupTitles(), Strings{"Инвентарь полон"});
    Hero::data.language = "ENG";
    inventory().AddItem(Make<Stuff>("Гайки"));
    EXPECT_EQ(PopupTitles().back(), "Inventory full") << "in the player's language";
    EXPECT_EQ(PopupTexts().back(), "There is no room in my backpack for new items.");
    EXPECT_EQ(InCell(6), nullptr);
    EXPECT_FALSE(inventory().FindItem("Гайки"));
}

TEST_F(InventoryTest, AddPutsACopyIntoTheFirstFreeCellAndSortingKeepsTheOrder) {
    auto& nuts = Make<Stuff>("Гайки");
    Carry(nuts, 0);
    Carry(Make<Stuff>("Болты"), 2);
    Carry(Make<Stuff>("Шурупы"), 4);
    // Cells 0, 2 and 4 are taken, which makes 1 the first gap.
    EXPECT_EQ(inventory().FindEmptySlot(), 1);
    inventory().AddItem(nuts);
    EXPECT_NE(InCell(1), &nuts) << "a copy, never the item given";
    EXPECT_EQ(InCell(1)->nameRus, "Гайки");
    // The items now stand in cells 1, 2 and 4; sorting closes the gaps and moves them to 0, 1 and
    // 2 in the same order.
    Cell(0).Empty();
    inventory().SortsInventory();
    EXPECT_EQ(Names(), (Strings{"Гайки", "Болты", "Шурупы", "", "", "", "", ""}));
}

TEST_F(InventoryTest, SortingMovesTheItemsThemselves) {
    Weapon& rifle = Carry(Make<Weapon>("Обрез"), 3);
    rifle.durability = 0;
    // Wear at zero durability raises the repair warning. The second call after sorting tells a
    // move from a copy, since a copy without the flag would warn again.
    rifle.DurabilityControl(-1);
    size_t warnings = PopupTitles().size();
    ASSERT_EQ(warnings, 1u) << "the once-only repair warning";
    inventory().SortsInventory();
    EXPECT_EQ(InCell(0), &rifle) << "moved, not copied";
    EXPECT_EQ(InCell(3), nullptr);
    rifle.DurabilityControl(-1);
    EXPECT_EQ(PopupTitles().size(), warnings) << "its warning flag moved with it";
}

TEST_F(InventoryTest, SortingLeavesTheCellsBeyondTheBackpack) {
    Wear(3);
    // Cell 2 is inside the three-slot backpack and cell 5 is not, so the nuts move to cell 0 while
    // the bolts stay, even with cells 1 and 2 free.
    Carry(Make<Stuff>("Гайки"), 2);
    Carry(Make<Stuff>("Болты"), 5);
    inventory().SortsInventory();
    EXPECT_EQ(Names(), (Strings{"Гайки", "", "", "", "", "Болты", "", ""}));
}

TEST_F(InventoryTest, DeleteAndFindMatchTheRussianNameOnly) {
    auto& ration = Make<Consumables>("Сухпаек");
    for (int i = 0; i < 3; ++i)
        Carry(ration, i);
    Hero::data.language = "ENG";
    EXPECT_FALSE(inventory().FindItem("Сухпаек (eng)"));
    EXPECT_FALSE(inventory().DeleteItem("Сухпаек (eng)"));
    EXPECT_TRUE(inventory().DeleteItem("Сухпаек"));
    EXPECT_EQ(InCell(0), nullptr) << "only the first match";
    EXPECT_NE(InCell(1), nullptr);
    EXPECT_TRUE(inventory().FindItem("Сухпаек"));
    // One of the three rations is already gone, so two more deletions succeed and the next finds
    // nothing.
    EXPECT_TRUE(inventory().DeleteItem("Сухпаек"));
    EXPECT_TRUE(inventory().DeleteItem("Сухпаек"));
    EXPECT_FALSE(inventory().DeleteItem("Сухпаек"));
    EXPECT_FALSE(inventory().FindItem("Сухпаек"));
}

TEST_F(InventoryTest, WeightCountsEveryCellAndTheFourWornItems) {
    Wear(3);
    auto& brick = Make<Stuff>("Кирпич");
    brick.weight = 4;
    Carry(brick, 0);
    Carry(brick, 7);  // beyond the backpack, still carried
    inventory().CalculateInventoryWeight();
    // The worn weights are read from the record, so only the bricks are fixed numbers: two at 4
    // make 8, and one is left after the deletion.
    int worn = Hero::data.weapon->weight + Hero::data.head->weight + Hero::data.body->weight +
               Hero::data.backpack->weight;
    EXPECT_EQ(Inventory::weight, 8 + worn);
    inventory().DeleteItem("Кирпич");
    EXPECT_EQ(Inventory::weight, 4 + worn) << "recomputed at once";
}

TEST_F(InventoryTest, SlotsUploadTintsTheUsableCellsInTheBackpacksColour) {
    Hero::data.backpack->quality = "legend";
    WornChanged();
    Carry(Make<Stuff>("Кирпич"), 10);
    // The item is in cell 10 before the backpack shrinks to six slots, so this also covers goods
    // left outside by a smaller backpack.
    Wear(6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Cell(i).frame->color, ItemStorage::legendColor) << i;
    for (int i = 6; i < kInventoryCellCount; ++i) {
        EXPECT_EQ(Cell(i).frame->color, (Color{1, 1, 1, 0.2f})) << i;
        EXPECT_EQ(Cell(i).nameLabel->color, (Color{1, 1, 1, 0.2f})) << i;
    }
    EXPECT_NE(InCell(10), nullptr) << "items beyond stay";
    // Marked without colour too, and the reason said.
    Ticks(1);
    // Cell 5 is the last usable one and cell 6 the first beyond it; both are empty, so only the
    // mark differs. Cell 10 shows the mark before its item's name.
    EXPECT_EQ(Cell(5).nameLabel->text, "—");
    EXPECT_EQ(Cell(6).nameLabel->text, "×");
    EXPECT_EQ(Cell(10).nameLabel->text, "× <color=#7a9c65>Кирпич</color>");
    ASSERT_TRUE(inventory().slotsText);
    EXPECT_EQ(inventory().slotsText->text,
              "Рюкзак вмещает 6 из 30 ячеек; в ячейки с × новое не кладётся.");
}

TEST_F(InventoryTest, CellShowsItsItemsPictureAndColourOrTheMask) {
    auto& odd = Make<Stuff>("Странность", "epic");
    Carry(Make<Stuff>("Болты", "myth"), 0);
    Carry(odd, 1);
    Ticks(1);
    auto* icon = Cell(0).Find<Image>("Open/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->picture.path, "Image/Стафф/Болты");
    EXPECT_EQ(icon->color, ItemStorage::mythColor);
    EXPECT_EQ(Cell(0).nameLabel->text, "<color=#ffd528>Болты</color>");
    auto* oddIcon = Cell(1).Find<Image>("Open/Icon");
    EXPECT_EQ(oddIcon->color, ItemStorage::commonColor) << "an unlisted quality keeps it";
    // The same icon widget is checked again after the item leaves: picture and colour must both go
    // back, or the empty cell would keep the myth tint.
    Cell(0).Empty();
    Ticks(1);
    EXPECT_EQ(icon->picture.path, Cell(0).uiMask.path);
    EXPECT_EQ(icon->color, ItemStorage::commonColor);
}

TEST_F(InventoryTest, DeleteAllEmptiesEveryCellAndStoringDropsTheirKeys) {
    Wear(3);
    Carry(Make<Stuff>("Болты"), 0);
    Carry(Make<Stuff>("Гайки"), 9);
    // The first save creates the keys, so their absence later proves that the second save removed
    // them. Cell 9 lies beyond the three slots and is stored and emptied like the others.
    inventory().SaveInventorySlots();
    EXPECT_TRUE(Store::Current().HasKey("Slot9"));
    inventory().DeleteAllInventory();
    inventory().SaveInventorySlots();
    EXPECT_FALSE(Store::Current().HasKey("Slot0"));
    EXPECT_FALSE(Store::Current().HasKey("Slot9"));
    EXPECT_EQ(inventory().FindEmptySlot(), 0);
}

}  // namespace
