/*
 * Tests the special events in three ways: the real ones must cover a list of outcomes and be
 * readable in English, each kind of damage must be reported at its exact member, and a failed load
 * must leave the loaded events in place. Events refer to items and enemies by name, so the tests
 * also cover the step from those names to real objects. ChoiceAt() and the edit lambda keep the
 * damage cases down to one change each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/content.h"
#include "items/item_main.h"
#include "journal/special_event_option.h"
#include "journal/special_event_templates.h"
#include "tests/content/content_folder.h"
#include "world/enemy.h"

namespace {

using nlohmann::ordered_json;

// Returns a reference into the document, so a case can change, add or erase members of the choice
// directly.
ordered_json& ChoiceAt(ordered_json& json, int event, int choice) {
    return json["events"][event]["choices"][choice];
}

// Cyrillic letters are two bytes in UTF-8, led by 0xD0 or 0xD1.
bool Russian(const std::string& text) {
    // The bytes are read as unsigned: where char is signed, 0xD0 would come out negative and never
    // equal the constant. One lead byte is enough to decide, and plain ASCII text has none.
    for (unsigned char c : text) {
        if (c == 0xD0 || c == 0xD1) return true;
    }
    return false;
}

TEST(SpecialEventContentTest, TheGamesEventsCoverWhatTheDesignAsks) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(content::DefaultDir(), problems)) << problems.front();
    const auto& events = SpecialEventTemplates::Current().events;
    ASSERT_GE(events.size(), 20u);
    // Each flag is set once any choice of any event shows that outcome. They are checked together
    // after the loop, so no single event has to offer everything.
    bool taken = false, fight = false, factions = false, reward = false, paid = false,
         earned = false, healed = false, hurt = false, irradiated = false, fed = false,
         watered = false;
    for (const SpecialEventDesign& event : events) {
        EXPECT_FALSE(event.titleEng.empty() || event.textEng.empty() || event.textRus.empty());
        // An English player reads the panel and, once chosen, the diary: no Russian in either.
        EXPECT_FALSE(Russian(event.titleEng + event.textEng)) << event.id;
        EXPECT_GE(event.choices.size(), 2u) << event.id;
        EXPECT_LE(event.choices.size(), 4u) << event.id;
        // Starts anew for each event, unlike the flags above, because every event needs a choice
        // of its own that asks for no item.
        bool free = false;
        for (const SpecialEventChoice& choice : event.choices) {
            const SpecialEventOption& option = *choice.option;
            EXPECT_FALSE(choice.textEng.empty() || option.resultEng.empty()) << event.id;
            EXPECT_FALSE(Russian(choice.textEng + option.resultEng)) << event.id;
            free = free || option.desiredItemRus.empty();
            // A needed item must be named in English too, or an English player could not be told
            // what is missing.
            if (!option.desiredItemRus.empty()) {
                taken = true;
                EXPECT_FALSE(option.desiredItemEng.empty()) << event.id;
            }
            fight = fight || option.enemy;
            factions = factions || option.redCommitte || option.consignment || option.commune;
            reward = reward || !option.itemList.empty();
            // The signs differ by member. For rubles, below 0 means the hero pays. For health,
            // hungry and thirst a negative number is the good outcome: -10 health counts as
            // healed, 10 as hurt.
            paid = paid || option.rubles < 0;
            earned = earned || option.rubles > 0;
            healed = healed || option.health < 0;
            hurt = hurt || option.health > 0;
            irradiated = irradiated || option.radiation > 0;
            fed = fed || option.hungry < 0;
            watered = watered || option.thirst < 0;
            // A reward is stored as a reference to an item, so a null here would be a name that
            // led nowhere.
            for (const Ref<ItemMain>& item : option.itemList)
                EXPECT_TRUE(item) << event.id;
        }
        EXPECT_TRUE(free) << event.id << " has no way out for a hero without its items";
    }
    EXPECT_TRUE(taken && fight && factions && reward && paid && earned && healed && hurt &&
                irradiated && fed && watered);
}

TEST(SpecialEventContentTest, EveryEventProblemNamesItsFileAndMember) {
    // Turns a change to the JSON into the function that BrokenCase expects. The change is captured
    // by value because the returned lambda is used after this call has ended.
    auto edit = [](auto change) {
        return [change](const ContentFolder& f) { f.Edit("special_events.json", change); };
    };
    // Most cases depend on the real events: their order, the id "Caravan" of the first, and
    // exactly two choices in events[9], so that erasing one leaves 1. The last case expects an
    // empty text, so any problem reported for the missing file will do.
    const BrokenCase cases[] = {
        {"unknown reward",
         edit([](ordered_json& j) { ChoiceAt(j, 0, 1)["itemList"][0] = "Летающая тарелка"; }),
         "special_events.json",
         "events[0].choices[1].itemList[0]: no item named \"Летающая тарелка\""},
        {"unknown needed item",
         edit([](ordered_json& j) { ChoiceAt(j, 0, 1)["desiredItemRus"] = "Ключ от всего"; }),
         "special_events.json", "events[0].choices[1].desiredItemRus: no item named"},
        {"unknown enemy", edit([](ordered_json& j) { ChoiceAt(j, 1, 1)["enemy"] = "Дракон"; }),
         "special_events.json", "events[1].choices[1].enemy: no enemy named \"Дракон\""},
        {"no way out", edit([](ordered_json& j) {
             // Makes every choice ask for an existing item. Each name is valid, so the only thing
             // wrong is that no choice is left for a hero without it.
             for (auto& choice : j["events"][2]["choices"])
                 choice["desiredItemRus"] = "Батарейки";
         }),
         "special_events.json", "events[2].choices: every choice needs an item"},
        {"one choice", edit([](ordered_json& j) { j["events"][9]["choices"].erase(1); }),
         "special_events.json", "events[9].choices: has 1 choices; an event offers 2 to 4"},
        {"five choices", edit([](ordered_json& j) {
             // Repeats the first choice until there are 5, one above the limit, however many the
             // event had.
             auto& choices = j["events"][4]["choices"];
             while (choices.size() < 5)
                 choices.push_back(choices[0]);
         }),
         "special_events.json", "events[4].choices: has 5 choices; an event offers 2 to 4"},
        {"same id twice",
         edit([](ordered_json& j) { j["events"][5]["id"] = j["events"][0]["id"]; }),
         "special_events.json", "events[5].id: \"Caravan\" is already the id of events[0]"},
        {"id with a slash", edit([](ordered_json& j) { j["events"][6]["id"] = "Lost/Found"; }),
         "special_events.json", "events[6].id: \"Lost/Found\" may hold only Latin letters"},
        {"no English result", edit([](ordered_json& j) { ChoiceAt(j, 7, 0).erase("resultEng"); }),
         "special_events.json", "events[7].choices[0].resultEng: missing"},
        {"a word as a cost", edit([](ordered_json& j) { ChoiceAt(j, 7, 0)["health"] = "much"; }),
         "special_events.json", "events[7].choices[0].health: must be a whole number"},
        {"a misspelt member", edit([](ordered_json& j) { ChoiceAt(j, 8, 0)["rubbles"] = 5; }),
         "special_events.json", "events[8].choices[0].rubbles: unknown member"},
        {"no events", edit([](ordered_json& j) { j["events"] = ordered_json::array(); }),
         "special_events.json", "events: is empty"},
        {"not an object", [](const ContentFolder& f) { f.Write("special_events.json", "[]"); },
         "special_events.json", "(file): must be an object"},
        {"no file",
         [](const ContentFolder& f) { std::filesystem::remove(f.path() / "special_events.json"); },
         "special_events.json", ""},
    };
    ExpectEachProblem(cases);
}

TEST(SpecialEventContentTest, ABrokenEventKeepsTheTemplatesAsTheyWere) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(content::DefaultDir(), problems));
    // Remembered from the good load, to compare with the count after the failed one.
    size_t events = SpecialEventTemplates::Current().events.size();
    ContentFolder folder;
    // Damages event 0, the same one that is read at the end.
    folder.Edit("special_events.json",
                [](ordered_json& j) { ChoiceAt(j, 0, 0)["enemy"] = "Дракон"; });
    EXPECT_FALSE(content::Load(folder.path(), problems));
    // An equal count comes first, as it makes the index 0 below valid. Reading the result text
    // through the option then shows that the first event is still whole, not just counted.
    ASSERT_EQ(SpecialEventTemplates::Current().events.size(), events);
    EXPECT_TRUE(SpecialEventTemplates::Current().events[0].choices[0].option->resultRus.size());
}

}  // namespace
