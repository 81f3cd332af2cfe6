#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/node.h"

// The narrative texts of exploration and escape, in both languages. On creation the eight
// working lists are pointed at the lists of the game's language; a later change of
// language takes effect the next time a storage is created.
class EventStorage : public Node {
    ASHEN_NODE(EventStorage, "event-storage")
public:
    using TextList = std::span<const std::string>;

    // The working lists: views of the lists below, empty until the storage is created.
    TextList ordinaryEvent;
    TextList lootEventConsumables;
    TextList lootEventWeapons;
    TextList lootEventHead;
    TextList lootEventBody;
    TextList lootEventBackpack;
    TextList lootEventStuff;
    TextList escapeEvent;

    std::vector<std::string> ordinaryEventRus;
    std::vector<std::string> lootEventConsumablesRus;
    std::vector<std::string> lootEventWeaponsRus;
    std::vector<std::string> lootEventHeadRus;
    std::vector<std::string> lootEventBodyRus;
    std::vector<std::string> lootEventBackpackRus;
    std::vector<std::string> lootEventStuffRus;
    std::vector<std::string> escapeEventRus;

    std::vector<std::string> ordinaryEventEng;
    std::vector<std::string> lootEventConsumablesEng;
    std::vector<std::string> lootEventWeaponsEng;
    std::vector<std::string> lootEventHeadEng;
    std::vector<std::string> lootEventBodyEng;
    std::vector<std::string> lootEventBackpackEng;
    std::vector<std::string> lootEventStuffEng;
    std::vector<std::string> escapeEventEng;

    explicit EventStorage(std::string nodeName = "EventStorage");
    // A copy builds its own lists; its working lists are chosen when it is created.
    EventStorage(const EventStorage& other);

    void OnCreate() override;

private:
    void BuildLists();
};

// A uniform choice from a working list, which must not be empty.
const std::string& PickText(EventStorage::TextList list);
