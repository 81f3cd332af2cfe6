/*
 * Checks the Russian and English text lists of an event storage, the working lists that OnCreate
 * chooses from them, and the random draw from a working list. The language lists can be read as
 * soon as the storage is built, while the working lists are empty until OnCreate has read the
 * language in the global hero record. For this reason the tests that use working lists first go
 * through a helper that sets that record. Working lists are compared by address, as they refer to
 * the storage's own vectors and hold no texts themselves.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/random.h"
#include "hero/hero_data.h"
#include "journal/event_storage.h"

namespace {

// The whole hero record is replaced, so no language or other state left by an earlier test leaks
// in. The language has to be set before OnCreate, which reads it once to choose the lists.
void Create(EventStorage& storage, const std::string& language) {
    Hero::data = Hero::Data{};
    Hero::data.language = language;
    storage.OnCreate();
}

// OnCreate is not called here, because construction alone fills the language lists. The comparison
// is byte for byte, so curly apostrophes, the one-character ellipsis and the space at the end of a
// text all count.
TEST(EventStorage, ListsHoldTheirTextsExactly) {
    EventStorage storage;
    struct Row {
        // A reference, so each row looks at the storage's own vector without copying it. The
        // storage must therefore outlive the rows.
        const std::vector<std::string>& list;
        size_t size;
        size_t index;
        std::string text;
    };
    const Row rows[] = {
        {storage.ordinaryEventRus, 22, 0, "Ничего выдающегося не произошло."},
        {storage.ordinaryEventEng, 22, 3,
         "While walking by the park heard terrifying noises from the heart of the park. I ‘d "
         "better stay away from here."},
        {storage.ordinaryEventEng, 22, 4,
         "Few bandits kicking robot of The Consignment got in my view. There is none of my "
         "business"},
        {storage.ordinaryEventEng, 22, 12,
         "Walking next to pond I suddenly saw a woman, but as I came a bit closer she "
         "disappeared. What the hell…"},
        {storage.ordinaryEventRus, 22, 21, "Начался дождь. Нужно найти место чтобы переждать."},
        {storage.ordinaryEventEng, 22, 21, "Rain again! I have to hide somewhere."},
        {storage.lootEventConsumablesRus, 4, 3, "Вынес это из Пятерочки: "},
        // Begins with the Cyrillic С.
        {storage.lootEventConsumablesEng, 4, 2, "\u0421limbed into pre-War flat and found: "},
        {storage.lootEventWeaponsRus, 3, 2, "Стащил у спящего бандита валыну: "},
        {storage.lootEventWeaponsEng, 3, 0,
         "Today I sneaked into bandit’s hideaway and stole this gun: "},
        {storage.lootEventHeadRus, 3, 0, "Снял с трупа: "},
        {storage.lootEventHeadEng, 3, 2, "Climbed into pre-War flat and in the cupboard found: "},
        {storage.lootEventBodyRus, 3, 2, "Влез в чью-то довоенную квартиру и нашёл: "},
        {storage.lootEventBodyEng, 3, 2, "Climbed into pre-War flat and in the cupboard found: "},
        {storage.lootEventBodyEng, 3, 1, "It was found in the army’s lorry: "},
        {storage.lootEventBackpackRus, 3, 1,
         "Эта сумка принадлежала трупу. Думаю ему она без надобности: "},
        {storage.lootEventBackpackEng, 3, 1,
         "I have seen the corpse with bag. I don’t think he will need it: "},
        {storage.lootEventStuffRus, 3, 0, "В магазине ХОЗТОВАРОВ нашёл это: "},
        {storage.lootEventStuffEng, 3, 1, "After looting car repair shopI found this: "},
        {storage.escapeEventRus, 2, 0, "Еле-еле унёс ноги от "},
        {storage.escapeEventRus, 2, 1, "Смылся от "},
        {storage.escapeEventEng, 2, 1, "Washed away from: "},
    };
    for (const Row& row : rows) {
        // The size is asserted before the list is indexed, because an index past the end of a
        // vector is undefined behaviour. A shorter list ends the test here with the row's text in
        // the message.
        ASSERT_EQ(row.list.size(), row.size) << row.text;
        EXPECT_EQ(row.list[row.index], row.text) << "row " << row.index;
    }
    // The two repeated rows.
    EXPECT_EQ(storage.lootEventBodyRus[2], storage.lootEventConsumablesRus[2]);
    EXPECT_EQ(storage.lootEventBodyEng[2], storage.lootEventHeadEng[2]);
}

TEST(EventStorage, WorkingListsAreTheLanguagesOwnLists) {
    using Working = EventStorage::TextList EventStorage::*;
    using List = std::vector<std::string> EventStorage::*;
    // Pointers to members tie each working list to its two sources, so one loop can check every
    // kind on any storage. A new kind of event needs a row in the table below.
    struct Kind {
        Working working;
        List rus;
        List eng;
    };
    const Kind kinds[] = {
        {&EventStorage::ordinaryEvent, &EventStorage::ordinaryEventRus,
         &EventStorage::ordinaryEventEng},
        {&EventStorage::lootEventConsumables, &EventStorage::lootEventConsumablesRus,
         &EventStorage::lootEventConsumablesEng},
        {&EventStorage::lootEventWeapons, &EventStorage::lootEventWeaponsRus,
         &EventStorage::lootEventWeaponsEng},
        {&EventStorage::lootEventHead, &EventStorage::lootEventHeadRus,
         &EventStorage::lootEventHeadEng},
        {&EventStorage::lootEventBody, &EventStorage::lootEventBodyRus,
         &EventStorage::lootEventBodyEng},
        {&EventStorage::lootEventBackpack, &EventStorage::lootEventBackpackRus,
         &EventStorage::lootEventBackpackEng},
        {&EventStorage::lootEventStuff, &EventStorage::lootEventStuffRus,
         &EventStorage::lootEventStuffEng},
        {&EventStorage::escapeEvent, &EventStorage::escapeEventRus, &EventStorage::escapeEventEng},
    };
    // Only the exact text "RUS" selects Russian. The lower-case "rus" and the empty language show
    // that any other value falls back to English.
    for (const std::string language : {"RUS", "ENG", "rus", ""}) {
        EventStorage storage;
        Create(storage, language);
        for (const Kind& kind : kinds) {
            const auto& chosen = storage.*(language == "RUS" ? kind.rus : kind.eng);
            // Copying a TextList copies only the reference to the texts, so data() still gives the
            // address inside the storage's vector.
            const EventStorage::TextList working = storage.*kind.working;
            // The very list, not a copy of it.
            EXPECT_EQ(working.data(), chosen.data()) << language << " " << chosen.front();
            // The same start and the same length together prove that the working list covers the
            // whole language list, not just its beginning.
            EXPECT_EQ(working.size(), chosen.size()) << language;
        }
    }
}

TEST(EventStorage, ChosenOnlyWhenCreated) {
    EventStorage storage;
    Create(storage, "ENG");
    // The language changes without another OnCreate, so the storage must go on giving the English
    // text chosen at its creation.
    Hero::data.language = "RUS";
    EXPECT_EQ(storage.escapeEvent[0], "Escaped from: ");
    // A copy is a storage of its own: its lists are chosen in the language of its creation.
    EventStorage copy(storage);
    // The source's working lists were filled, yet the copy starts with empty ones. Had they been
    // carried over, they would refer to the source's vectors and dangle once the source was gone.
    EXPECT_TRUE(copy.escapeEvent.empty());
    copy.OnCreate();
    EXPECT_EQ(copy.escapeEvent.data(), copy.escapeEventRus.data());
}

// The fixed seed makes the draws repeatable. With 22 texts there are 8800 draws, about 400 for
// each text, and a count must lie strictly between 300 and 500. That is about five standard
// deviations either way, so an even draw passes easily while a favoured or neglected text fails.
TEST(EventStorage, DrawsEveryTextAlike) {
    Random::Seed(3);
    EventStorage storage;
    Create(storage, "RUS");
    for (EventStorage::TextList list : {storage.ordinaryEvent, storage.escapeEvent}) {
        // Counting by address works because PickText returns a reference to the text inside the
        // list. It also keeps two slots with equal wording apart.
        std::map<const std::string*, int> drawn;
        const int perText = 400;
        for (size_t i = 0; i < perText * list.size(); ++i)
            ++drawn[&PickText(list)];
        // As many addresses as texts means that none was left out, which the loop below could not
        // notice, since it visits only texts that were drawn.
        ASSERT_EQ(drawn.size(), list.size());
        for (const auto& [text, count] : drawn) {
            EXPECT_GT(count, perText * 3 / 4) << *text;
            EXPECT_LT(count, perText * 5 / 4) << *text;
        }
    }
}

}  // namespace
