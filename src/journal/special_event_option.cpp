/*
 * Applies a chosen event option in one pass: it checks the needed item, writes the journal entry,
 * takes the item, changes the hero's stats, gives a reward and hides the panel. The item check is
 * the sole early return, so nothing may be changed ahead of it.
 */
#include "journal/special_event_option.h"

#include "hero/hero_data.h"
#include "hero/matan.h"
#include "inventory/inventory.h"
#include "items/item_main.h"
#include "journal/event_journal.h"
#include "ui/messager.h"
#include "world/enemy.h"

void SpecialEventOption::SpecialEvent() {
    Hero::Data& hero = Hero::data;
    Inventory* inventory = hero.inventory.get();
    bool needsItem = !desiredItemRus.empty();
    if (needsItem && !(inventory && inventory->FindItem(desiredItemRus))) {
        if (hero.messager) {
            hero.messager->SendStandartMessage(
                hero.Text("Ошибка", "Error"),
                hero.Text("У меня в инвентаре нет: <color=lime>[" + desiredItemRus + "]</color>.",
                          "I dont have this in my inventory: <color=lime>[" + desiredItemEng +
                              "]</color>."));
        }
        return;
    }
    // The journal is brought back before the entry is written, and a battle starts after both;
    // without a journal the enemy is ignored.
    if (eventJournal) {
        eventJournal->JournalOn();
        eventJournal->WriteEvent(hero.Text(resultRus, resultEng));
        if (enemy) eventJournal->StartBattle(*enemy);
    }
    if (needsItem) {
        // The check at the top has already returned if an item is needed and there is no
        // inventory.
        inventory->DeleteItem(desiredItemRus);
        if (hero.messager) {
            hero.messager->SendStandartMessage(
                hero.Text("Успешно", "Success"),
                hero.Text(
                    "Из моего инвентаря удалено: <color=lime>[" + desiredItemRus + "]</color>.",
                    "Removed from my inventory: <color=lime>[" + desiredItemEng + "]</color>."));
        }
    }
    // A cost of 10 is passed as -10, so a negative cost gives instead of taking.
    hero.HealthControl(-health);
    hero.EnergyControl(-energy);
    hero.HungryControl(-hungry);
    hero.ThirstControl(-thirst);
    hero.RadsControl(radiation);
    hero.rubles += rubles;
    hero.RedCommiteControl(redCommitte);
    hero.ConsignmentControl(consignment);
    hero.CommuneControl(commune);
    if (!itemList.empty()) {
        // For three rewards the call is Rnd(0, 3), so the integer Rnd has to exclude its upper
        // bound to keep the index within 0 to 2.
        const ItemMain* reward = itemList[Matan::Rnd(0, static_cast<int>(itemList.size()))].get();
        // No room: the reward is lost without a word.
        if (reward && inventory && inventory->FindEmptySlot() != -1) inventory->AddItem(*reward);
    }
    // The choice is the button this sits on; the panel holds the button.
    Node* choice = Parent();
    if (Node* panel = choice ? choice->Parent() : nullptr) panel->SetActive(false);
}
