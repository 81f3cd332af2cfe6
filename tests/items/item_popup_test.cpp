/*
 * Checks the popups that items open: which popup belongs to which kind of item, what it shows, and
 * what its buttons do to the item and to the hero. A test makes a template, copies it into an
 * inventory cell and opens the copy's popup by a click or through FillMainMessage, then presses
 * buttons and reads the open popups. A click only requests destruction and a later tick carries it
 * out, so results are read right after the press, and the tests tick before they reuse a cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/items/item_fixture.h"
#include "ui/item_popups/item_messages.h"

namespace {

using Strings = std::vector<std::string>;

class ItemPopupTest : public ItemFixture {
protected:
    ItemPopupTest() {
        AddSounds({"Сообщение"});
        // Reading the sounds also clears them, so whatever played while the scene was set up does
        // not count in a test that expects silence.
        Played();
    }
    // Names come in child order, so comparing them with a list checks the order of the buttons
    // too. Only direct children are looked at, and hidden ones count: DemountConfirm is listed
    // although it starts inactive.
    Strings Buttons(Message& popup) {
        Strings names;
        for (const auto& child : popup.Children()) {
            if (dynamic_cast<Button*>(child.get())) names.push_back(child->name);
        }
        return names;
    }
};

TEST_F(ItemPopupTest, EachKindOpensItsOwnPopupWithItsButtons) {
    // The raw pointers stay valid because the fixture owns each made item through a unique_ptr,
    // whose target does not move when the vector grows.
    const struct {
        ItemMain* item;
        std::string popup;
        Strings buttons;
    } cases[] = {
        {&Make<Weapon>("Нож"),
         "WeaponMessage",
         {"Close", "Use", "Repair", "Demount", "DemountConfirm"}},
        {&Make<Head>("Каска"),
         "HeadMessage",
         {"Close", "Use", "Repair", "Demount", "DemountConfirm"}},
        {&Make<Body>("Ватник"),
         "BodyMessage",
         {"Close", "Use", "Repair", "Demount", "DemountConfirm"}},
        {&Make<Backpack>("Ранец"),
         "BackpackMessage",
         {"Close", "Use", "Repair", "Demount", "DemountConfirm"}},
        {&Make<Stuff>("Болты"), "StuffMessage", {"Close", "Demount", "DemountConfirm"}},
        {&Make<Consumables>("Вода"), "ConsumablesMessage", {"Close", "Use"}},
    };
    // Carry uses index before the path's index++ moves it on, so the item put in cell 0 is opened
    // through Slot0, the next through Slot1. No popup is closed in between, hence the newest at
    // the back and six at the end.
    int index = 0;
    for (const auto& one : cases) {
        Carry(*one.item, index);
        auto* open = engine.ActiveScene()->Find<Button>("Inventory/Cells/Slot" +
                                                        std::to_string(index++) + "/Open");
        ASSERT_NE(open, nullptr);
        open->Click();
        Message& popup = *Popups().back();
        EXPECT_EQ(popup.name, one.popup);
        EXPECT_EQ(Buttons(popup), one.buttons) << one.popup;
        EXPECT_EQ(popup.nameText->text, one.item->nameRus);
    }
    EXPECT_EQ(Popups().size(), 6u);
    EXPECT_TRUE(Played().empty()) << "item popups open silently";
}

TEST_F(ItemPopupTest, PopupShowsPictureTintQualityNameAndDescription) {
    auto& rifle = Make<Weapon>("Винтовка", "rare");
    // Set before Carry, since the cell receives a copy that later changes to rifle would not
    // reach.
    rifle.durability = 20;
    Weapon& carried = Carry(rifle, 0);
    // Changed after Make has composed the texts in the earlier language, so an English popup shows
    // that FillMainMessage composes them anew.
    Hero::data.language = "ENG";
    carried.FillMainMessage();
    ASSERT_EQ(Popups().size(), 1u);
    auto& popup = static_cast<WeaponMessage&>(*Popups()[0]);
    EXPECT_EQ(popup.nameText->text, "Винтовка (eng)") << "composed just before";
    EXPECT_EQ(popup.descText->text, carried.description);
    EXPECT_NE(popup.descText->text.find("Durability: <color=red>20"), std::string::npos);
    EXPECT_EQ(popup.qualityText->text, "Rare item");
    EXPECT_EQ(popup.qualityText->color, ItemStorage::rareColor);
    EXPECT_EQ(popup.image->color, ItemStorage::rareColor);
    // The picture is filled in when the popup starts, which takes a tick; the texts and colours
    // above are there at once.
    Ticks(1);
    EXPECT_EQ(popup.image->picture.path, "Image/Оружие/Винтовка") << "set when it starts";
}

TEST_F(ItemPopupTest, TheSameItemTwiceOpensTwoPopupsTheSecondAbove) {
    Weapon& knife = Carry(Make<Weapon>("Нож"), 0);
    knife.FillMainMessage();
    knife.FillMainMessage();
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_LT(popups[0]->sortingOrder, popups[1]->sortingOrder);
}

TEST_F(ItemPopupTest, TheHeldWeaponsPopupRefusesDismantlingItself) {
    auto* worn = engine.ActiveScene()->Find<Button>("Inventory/Worn/Weapon");
    ASSERT_NE(worn, nullptr);
    worn->Click();
    for (const char* name : {"Use", "Repair", "Demount"}) {
        auto* button = Popups().back()->Find<Button>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->interactable) << name;
    }
    // A worn weapon is refused on the first press, without the DemountConfirm step, and its own
    // popup stays open below the error.
    PressOnTop("Demount");
    EXPECT_EQ(PopupTitles(), (Strings{Hero::data.weapon->names, "Ошибка"}))
        << "every button is there; the operation refuses";
    EXPECT_EQ(PopupTexts().back(),
              "Я не могу разобрать оружие которое уже находится в моих руках.");
    EXPECT_TRUE(Hero::data.weapon);
}

TEST_F(ItemPopupTest, ActionsThatDestroyTheItemCloseThePopup) {
    Hero::data.commonDetails = 100;
    struct {
        ItemMain* item;
        std::string button;
        // Dismantling and putting on end with the popup closed, while a repair keeps the item and
        // leaves its popup open.
        bool closes;
    } cases[] = {
        {&Make<Stuff>("Болты"), "DemountConfirm", true},
        {&Make<Head>("Каска"), "DemountConfirm", true},
        {&Make<Head>("Шапка"), "Repair", false},
        {&Make<Body>("Бронежилет"), "Use", true},
    };
    for (auto& one : cases) {
        ItemMain& carried = Carry(*one.item, 0);
        // Lowered on the carried copy, not on the template, and for both heads, the dismantled one
        // included.
        if (auto* head = dynamic_cast<Head*>(&carried)) head->durability = 50;
        carried.FillMainMessage();
        Message* popup = Popups().back();
        // The confirming button is hidden until Demount is pressed, so the dismantling cases take
        // two clicks.
        if (one.button == "DemountConfirm") popup->Find<Button>("Demount")->Click();
        auto* button = popup->Find<Button>(one.button);
        ASSERT_NE(button, nullptr);
        button->Click();
        EXPECT_EQ(popup->IsDestroyRequested(), one.closes) << one.button;
        if (one.closes) {
            int before = Hero::data.commonDetails;
            button->Click();  // the same frame: nothing is left to act on
            EXPECT_EQ(Hero::data.commonDetails, before);
        }
        CloseAllPopups();
        Ticks(2);
        // A repaired head is still in cell 0, so the cell is cleared before the next case puts its
        // item there.
        Cell(0).Empty();
        Ticks(1);
    }
}

// Taking a carried item apart destroys it, so the first press changes nothing and only
// offers the button that does it.
TEST_F(ItemPopupTest, DismantlingACarriedItemAsksOnceMore) {
    // The casts give both elements the same type, without which the braced list has no single
    // element type to loop over.
    for (ItemMain* item : {static_cast<ItemMain*>(&Make<Weapon>("Нож", "legend")),
                           static_cast<ItemMain*>(&Make<Stuff>("Болты"))}) {
        ItemMain& carried = Carry(*item, 0);
        carried.FillMainMessage();
        Message& popup = *Popups().back();
        auto* ask = popup.Find<Button>("Demount");
        // Find returns inactive buttons as well, which lets the test hold the confirming button
        // before it is shown.
        auto* confirm = popup.Find<Button>("DemountConfirm");
        ASSERT_TRUE(ask && confirm);
        EXPECT_FALSE(confirm->ActiveSelf()) << "hidden until asked for";
        const int common = Hero::data.commonDetails;
        const int rare = Hero::data.rareDetails;
        ask->Click();
        EXPECT_FALSE(carried.IsDestroyRequested()) << item->nameRus;
        EXPECT_EQ(Hero::data.commonDetails + Hero::data.rareDetails, common + rare);
        EXPECT_EQ(PopupTitles().size(), 1u) << "nothing else is said";
        EXPECT_FALSE(ask->ActiveSelf());
        EXPECT_TRUE(confirm->ActiveSelf());
        confirm->Click();
        EXPECT_TRUE(carried.IsDestroyRequested()) << item->nameRus;
        EXPECT_EQ(PopupTitles().back(), "Разобрано");
        CloseAllPopups();
        Ticks(2);
        Cell(0).Empty();
        Ticks(1);
    }
}

}  // namespace
