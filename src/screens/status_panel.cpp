/*
 * Builds the hero panel out of two nodes, HeroMainInfo for the condition, figures and worn items
 * and AboutMe for the character sheet, with the tap-to-act switch below them. The helpers create a
 * line of widgets and write references to them straight into the fields of those nodes. No hero
 * values are set here: number labels start blank and bars get only their limits. Captions are
 * translated labels, while the frame titles are taken in the record's language as the panel is
 * built.
 */
#include "screens/status_panel.h"

#include <string>
#include <type_traits>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "inventory/inventory_slot.h"
#include "items/item_main.h"
#include "screens/tap_to_act_switch.h"
#include "ui/about_me.h"
#include "ui/hero_main_info.h"
#include "ui/language_component.h"

namespace {
// The limits must cover the values the bar is to show, as the same helper serves durability,
// experience and faction standing.
Slider& AddBar(Node& parent, const char* name, float lowest, float highest) {
    auto& bar = parent.Add<Slider>(name);
    bar.minValue = lowest;
    bar.maxValue = highest;
    bar.interactable = false;  // it shows, it is not held
    return bar;
}

// A caption, a bar and its number on one line. `Line` is a Row, or a Grid of three columns
// where lines stacked one above the other must keep their bars in one column.
template <class Line = Row>
void AddBarLine(Node& parent, const char* name, const char* rus, const char* eng, Ref<Slider>& bar,
                Ref<Label>& number, float lowest = 0, float highest = 100) {
    // bar and number are references to the owner's fields, so passing the wrong field compiles and
    // leaves the right one unset.
    auto& made = parent.Add<Line>(name);
    // Compiled for a Grid alone. Three columns match the caption, bar and number added below, so
    // each line fills exactly one row.
    if constexpr (std::is_same_v<Line, Grid>) made.columns = 3;
    Node& line = made;
    AddTranslatedLabel(line, "Caption", rus, eng);
    bar = AddBar(line, "Bar", lowest, highest);
    number = line.Add<Label>("Value", "");
}

// The same line without a bar, for figures that have no fixed range.
void AddValue(Node& parent, const char* name, const char* rus, const char* eng, Ref<Label>& value) {
    auto& line = parent.Add<Row>(name);
    AddTranslatedLabel(line, "Caption", rus, eng);
    value = line.Add<Label>("Value", "");
}

// The indicator starts hidden, and the returned reference is how its owner can show it. The colour
// tags are part of both texts, so a new translation must carry them too.
Ref<Node> AddIndicator(Node& parent, const char* name, const char* rus, const char* eng) {
    Label& label = AddTranslatedLabel(parent, name, rus, eng);
    label.SetActive(false);
    return label;
}

// A worn item: its durability bar and the cell that opens its popup. The bar first, so the
// four bars stand in one column whatever the items' names.
void AddWorn(Node& parent, const char* name, Ref<InventorySlot>& cell, Ref<Slider>& bar) {
    auto& line = parent.Add<Row>(name);
    bar = AddBar(line, "Durability", 0, 100);
    // The prefix keeps the slot's name apart from its row's: the row "Head" holds the slot
    // "WornHead".
    auto& slot = line.Add<InventorySlot>("Worn" + std::string(name));
    auto& open = slot.Add<Button>("Open");
    open.Add<Image>("Icon");
    // The slot keeps a reference to the name label, while the icon beside it can be reached only
    // as a child named "Icon".
    slot.nameLabel = open.Add<Label>("Name", "");
    Ref<InventorySlot> self(slot);
    open.AddListener([self] {
        if (self) self->OpenThisSlot();
    });
    cell = slot;
}

// Every reference field of HeroMainInfo that this panel fills is set here, so a new indicator, bar
// or figure needs both a field there and a line here.
void AddMainInfo(Node& panel) {
    auto& info = panel.Add<HeroMainInfo>("Status");
    auto& frame = info.Add<Column>("Frame");
    frame.framed = true;
    frame.title = Hero::data.Text("Состояние", "Condition");

    auto& who = frame.Add<Row>("Who");
    info.heroIcon = who.Add<Image>("Portrait");
    info.player_name = who.Add<Label>("Name", "");
    info.bleeding = AddIndicator(who, "Bleeding", "<color=red>кровотечение</color>",
                                 "<color=red>bleeding</color>");
    info.disease = AddIndicator(who, "Disease", "<color=orange>болезнь</color>",
                                "<color=orange>disease</color>");
    info.cheerfulness = AddIndicator(who, "Cheerfulness", "<color=lime>бодрость</color>",
                                     "<color=lime>cheerfulness</color>");
    info.drowsiness = AddIndicator(who, "Drowsiness", "<color=grey>сонливость</color>",
                                   "<color=grey>drowsiness</color>");

    auto& bars = frame.Add<Grid>("Bars");
    // Two columns turn the four lines into two rows, and each line is a small grid of its own, so
    // the bars stand under one another.
    bars.columns = 2;
    AddBarLine<Grid>(bars, "Health", "Здоровье", "Health", info.healthSlider, info.healthText);
    AddBarLine<Grid>(bars, "Energy", "Энергия", "Energy", info.energySlider, info.energyText);
    AddBarLine<Grid>(bars, "Hungry", "Сытость", "Satiety", info.hungrySlider, info.hungryText);
    AddBarLine<Grid>(bars, "Thirst", "Вода", "Water", info.thirstSlider, info.thirstText);

    auto& figures = frame.Add<Grid>("Figures");
    // Eight figures in four columns make two rows; a ninth would start a third.
    figures.columns = 4;
    AddValue(figures, "Damage", "Урон:", "Damage:", info.damageText);
    AddValue(figures, "Armor", "Броня:", "Armour:", info.armorText);
    AddValue(figures, "RadArmor", "Защ.рад:", "Rad.prot:", info.radArmorText);
    AddValue(figures, "Radiation", "Радиация:", "Radiation:", info.radiationText);
    AddValue(figures, "Weight", "Вес:", "Weight:", info.weightText);
    AddValue(figures, "Rubles", "Рубли:", "Rubles:", info.rublesText);
    AddValue(figures, "CommonDetails", "Детали:", "Parts:", info.commonDetailsText);
    AddValue(figures, "RareDetails", "Редкие:", "Rare:", info.rareDetailsText);

    auto& worn = frame.Add<Column>("Worn");
    // The slot and the bar of an item go in as a pair. All slots share one type and all bars
    // another, so the compiler would not notice the head's bar passed with the body's slot.
    AddWorn(worn, "Weapon", info.weapon, info.weaponSlider);
    AddWorn(worn, "Head", info.head, info.headSlider);
    AddWorn(worn, "Body", info.body, info.bodySlider);
    AddWorn(worn, "Backpack", info.backpack, info.backpackSlider);
}

void AddSheet(Node& panel) {
    auto& sheet = panel.Add<AboutMe>("Sheet");
    auto& frame = sheet.Add<Column>("Frame");
    frame.framed = true;
    frame.title = Hero::data.Text("Персонаж", "Character");

    auto& who = frame.Add<Row>("Who");
    who.spacing = 2;
    sheet.player_name = who.Add<Label>("Name", "");
    sheet.profession = who.Add<Label>("Profession", "");
    sheet.location = who.Add<Label>("Location", "");

    auto& progress = frame.Add<Row>("Progress");
    AddValue(progress, "Level", "Уровень:", "Level:", sheet.level);
    AddValue(progress, "Days", "День:", "Day:", sheet.days);
    // Caption and bar are added one by one because AddBarLine would also make a number label, and
    // experience is shown by its bar alone.
    AddTranslatedLabel(progress, "ExpCaption", "Опыт", "Experience");
    sheet.expSlider = AddBar(progress, "Exp", 0, 350);

    auto& factions = frame.Add<Column>("Factions");
    // Standing runs both ways, so these bars replace the default range of 0 to 100: at −100 the
    // bar is empty, at 0 it is half full, at 100 full.
    AddBarLine<Grid>(factions, "RedCommitte", "Красный комитет", "Red Committee",
                     sheet.redCommiteSlider, sheet.redCommiteText, -100, 100);
    AddBarLine<Grid>(factions, "Consignment", "Консигнация", "The Consignment",
                     sheet.consignmentSlider, sheet.consignmentText, -100, 100);
    AddBarLine<Grid>(factions, "Commune", "Коммуна", "The Commune", sheet.communeSlider,
                     sheet.communeText, -100, 100);
}
}  // namespace

// Both nodes and the switch hang under one column, so the tab that is given the returned node
// shows and hides them together.
Node& AddStatusPanel(Scene& scene) {
    auto& panel = scene.Add<Column>("HeroPanel");
    AddMainInfo(panel);
    AddSheet(panel);
    AddTapToActSwitch(panel, false);
    return panel;
}
