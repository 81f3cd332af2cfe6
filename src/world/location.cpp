/*
 * Keeps a place on the map in step with the hero and lets the hero travel to it. The hero's
 * position, inventory and messages are shared through Hero::data. Each fixed tick compares this
 * place with the hero's current one and swaps the marker and the travel button. A full travel
 * slider moves the hero here, provided the inventory holds a ration, which the journey uses up.
 * The info text is composed afresh each time it is shown.
 */
#include "world/location.h"

#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"
#include "hero/hero_data.h"
#include "hero/matan.h"
#include "inventory/inventory.h"
#include "ui/messager.h"
#include "world/map.h"

namespace {
const std::string kRation = "Сухпаек";

}  // namespace

void Location::OnCreate() {
    GiveName();
}

// Shown, it is up to date before it is first drawn.
void Location::OnEnable() {
    ChangeFractionIcon();
    if (radiation > 2 && radiationIcon) radiationIcon->SetActive(true);
    OnFixedTick();
}

void Location::OnFixedTick() {
    if (nameText) nameText->SetText(names);
    const Location* current = Hero::data.currentLocation.get();
    // Places are matched by nameRus, not by address, so another object for the same place counts
    // too.
    bool here = current && current->nameRus == nameRus;
    if (playerHere) playerHere->SetActive(here);
    if (moveButton) moveButton->SetActive(!here);
}

void Location::GiveName() {
    names = Hero::data.Text(nameRus, nameEng);
}

void Location::ChangeFractionLevel() {
    redCommitte = Matan::Rnd(1, 50);
    consignment = Matan::Rnd(1, 50);
    // The remainder cannot go negative while neither draw exceeds 50: shares of 30 and 20 leave 50
    // here.
    commune = 100 - consignment - redCommitte;
    ChangeFractionIcon();
}

// Each rule that holds overrides the ones before it; when none holds the icons stay.
void Location::ChangeFractionIcon() {
    auto showOnly = [this](const Ref<Node>& shown) {
        for (const Ref<Node>* icon : {&redCommitteIcon, &consignmentIcon, &communeIcon}) {
            if (*icon) (*icon)->SetActive(*icon == shown);
        }
    };
    // With shares 30, 20 and 50 in field order, this rule first shows redCommitteIcon, then the
    // third rule replaces it with communeIcon.
    if (redCommitte > consignment) showOnly(redCommitteIcon);
    if (consignment > redCommitte && consignment > commune) showOnly(consignmentIcon);
    if (commune > redCommitte && commune > consignment) showOnly(communeIcon);
}

void Location::ComposeDescription() {
    const Hero::Data& hero = Hero::data;
    // Closes the color tag that the label before each number leaves open.
    auto number = [](int value) { return std::to_string(value) + "</color>"; };
    description = livingLocation ? hero.Text("<color=lime>ЖИЛАЯ ЛОКАЦИЯ</color>",
                                             "<color=lime>INHABITED LOCATION</color>")
                                 : hero.Text("<color=red>НЕЖИЛАЯ ЛОКАЦИЯ</color>",
                                             "<color=red>UNINHABITED LOCATION</color>");
    description += hero.Text("\nЕДА: <color=lime>", "\nFOOD: <color=lime>");
    description += number(consumablesDropChance);
    description += hero.Text("\nОРУЖИЕ: <color=lime>", "\nWEAPONS: <color=lime>");
    description += number(weaponDropChance);
    description += hero.Text("\nОДЕЖДА: <color=lime>", "\nCLOTHES: <color=lime>");
    // Body and head share one figure, their mean rounded down: 15 and 10 show as 12.
    description += number((bodyDropChance + headDropChance) / 2);
    description += hero.Text("\nОПАСНОСТЬ: <color=orange>", "\nDANGER: <color=orange>");
    description += number(enemyChance);
    description += hero.Text("\nРАДИАЦИЯ: <color=orange>", "\nRADIATION: <color=orange>");
    description += number(radiation);
}

void Location::ShowInfo() {
    ComposeDescription();
    if (Hero::data.messager) Hero::data.messager->SendStandartMessage(names, description);
}

void Location::ChangeCurrentLocation(const Slider& slider) {
    // Called with a slider that may be only partly filled, so anything up to 99 is ignored.
    if (slider.Value() <= 99) return;
    Hero::Data& hero = Hero::data;
    // Checked before anything changes: without the ration the hero stays put and only gets the
    // message.
    if (!hero.inventory || !hero.inventory->FindItem(kRation)) {
        if (hero.messager) {
            hero.messager->SendStandartMessage(
                hero.Text("Ошибка", "Error"),
                hero.Text("Для перемещения между локациями в моем инвентаре должен быть "
                          "<color=lime>сухпаек</color>. ",
                          "To move between locations in my inventory should be "
                          "<color=lime>MRE</color>. "));
        }
        return;
    }
    hero.currentLocation = this;
    int index = map ? map->IndexOf(*this) : -1;
    // With no map, or a map that does not list this place, the index is -1 and the stored number
    // is left alone.
    if (index >= 0) hero.currentLocationNum = index;
    hero.inventory->DeleteItem(kRation);
    if (hero.messager) {
        hero.messager->SendStandartMessage(
            hero.Text("Успешно", "Success"),
            hero.Text("Я добрался до локации: <color=lime>",
                      "I got to the location: <color=lime>") +
                names +
                hero.Text("</color>. <color=lime>Сухпаек</color> удалён из моего инвентаря.",
                          "</color>. <color=lime>MRE</color> removed from my inventory."));
    }
}
