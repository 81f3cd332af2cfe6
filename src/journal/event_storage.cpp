/*
 * Supplies the sentences for exploration finds, quiet turns and escapes. Both constructors fill
 * sixteen lists, eight for each language; OnCreate then points the eight working views at one
 * language's lists, and PickText draws a sentence from such a view. The views refer to vectors
 * inside the same object, so those vectors must not be resized or reassigned once OnCreate has
 * run.
 */
#include "journal/event_storage.h"

#include "hero/hero_data.h"
#include "hero/matan.h"

// The lists are built during construction so that they already exist when OnCreate takes views of
// them.
EventStorage::EventStorage(std::string nodeName) : Node(std::move(nodeName)) {
    BuildLists();
}

// Only the base is copied from the other storage; the views start empty and the texts are built
// afresh. A defaulted copy would carry over views into the other object's vectors, which would
// dangle once that object is gone.
EventStorage::EventStorage(const EventStorage& other) : Node(other) {
    BuildLists();
}

// Reads the language once and applies it to all eight lists, so one storage never mixes the two.
// Anything other than exactly "RUS" selects English.
void EventStorage::OnCreate() {
    const bool russian = Hero::data.language == "RUS";
    // The source lists must be taken by reference. Passed by value, they would be temporaries and
    // the stored view would point at freed strings.
    auto choose = [russian](TextList& working, const std::vector<std::string>& rus,
                            const std::vector<std::string>& eng) {
        // Only a pointer and a length are assigned; no text is copied.
        working = russian ? TextList(rus) : TextList(eng);
    };
    choose(ordinaryEvent, ordinaryEventRus, ordinaryEventEng);
    choose(lootEventConsumables, lootEventConsumablesRus, lootEventConsumablesEng);
    choose(lootEventWeapons, lootEventWeaponsRus, lootEventWeaponsEng);
    choose(lootEventHead, lootEventHeadRus, lootEventHeadEng);
    choose(lootEventBody, lootEventBodyRus, lootEventBodyEng);
    choose(lootEventBackpack, lootEventBackpackRus, lootEventBackpackEng);
    choose(lootEventStuff, lootEventStuffRus, lootEventStuffEng);
    choose(escapeEvent, escapeEventRus, escapeEventEng);
}

// The returned reference points at a string owned by the storage, so it is valid only while that
// storage lives and its lists stay unchanged. A working view used before OnCreate is empty and has
// no element to return.
const std::string& PickText(EventStorage::TextList list) {
    // Passing the size as the upper bound relies on Rnd leaving that bound out: a list of three
    // needs an index of 0, 1 or 2.
    return list[static_cast<size_t>(Matan::Rnd(0, static_cast<int>(list.size())))];
}

// The texts are the game's written content: exact, with their trailing blanks, typographic
// apostrophes, misspellings and the one Cyrillic letter in an English row.
void EventStorage::BuildLists() {
    // Each entry ends at its comma, and neighbouring literals without one are joined. Long
    // sentences are split that way on purpose, but a forgotten comma would silently merge two
    // entries into one. Assignment replaces the whole list, so building again would not add
    // duplicates.
    ordinaryEventRus = {
        "Ничего выдающегося не произошло.",
        "Видел стаю мутировавших собак. Незаметно прокрался мимо.",
        "Нашел неразрушенное здание Макдональдса. К сожалению, внутри уже кто-то успел побывать.",
        "Проходил рядом с парком и услышал страшные звуки за его забором. Лучше держаться отсюда "
        "подальше.",
        "Увидел бандитов пинающих информационного робота Единой партии. Не стал вмешиваться.",
        "Увидел как какие-то щупальца утаскивали мутапса в сторону платины. Это страшное зрелище.",
        "На северы слышны выстрелы. Не думаю, что стоит подходить ближе.",
        "Видел кролика с двумя лапами. Бегает намного быстрее обычного.",
        "Обыскал чей-то дом на дереве. Все ящики оказались пустыми.",
        "Меня кто-то преследует. Надеюсь, обойдется без крови.",
        "Гигантская птица свила гнездо прямо над входом в метро. Было бы хорошо прогнать ее "
        "отсюда.",
        "Встретил двух знакомых мародеров. Говорят, на юге высокая активность мутантов. Буду "
        "держаться оттуда подальше.",
        "Увидел женщину у пруда. Как только подошел ближе - она исчезла. Что за черт?",
        "Случайно наступил в пузырящуюся лужу. Подошву ноги сильно жжёт.",
        "Пошел дождь. Пришлось переждать в укрытии.",
        "Нашел чей-то схрон. К сожалению, внутри оказалось пусто.",
        "Мой ПИОНЕР немного барахлит. Нужно найти человека который сможет его отремонтировать.",
        "Решил устроить привал близь леса. Слышал страшный вой и что-то ломающее деревья. Думаю, "
        "это был медведь.",
        "Видел стаю удильщиков рядом с водохранилищем. Где-то здесь у них должно быть гнездо.",
        "Встретил караван торговцев. Сказали, что цены на воду должны вырости ближе к весне.",
        "Нашел компьютерный клуб в подвале жилого дома. Как же я обожал проводить время в таких "
        "местах до войны.",
        "Начался дождь. Нужно найти место чтобы переждать.",
    };
    // These are complete entries, written to the journal with nothing appended, so they need no
    // trailing blank. The two languages are chosen as whole lists and never matched row by row, so
    // their lengths may differ; at present both have 22 entries.
    ordinaryEventEng = {
        "Nothing extraordinary happened today.",
        "I saw a pack of mutant hounds. I think it was a good idea to creep away.",
        "I found half ruined building of McDonald’s. Unfortunately, I wasn’t the first man inside.",
        "While walking by the park heard terrifying noises from the heart of the park. I ‘d better "
        "stay away from here.",
        "Few bandits kicking robot of The Consignment got in my view. There is none of my business",
        "I have seen tentacles dragging mutant hound towards the dam.",
        "There are some shooting in the North. I will stay away from it.",
        "I’ve just seen rabbit with two legs. It runs faster than the four-legged one.",
        "I have sought through someone’s house on the tree. Unfortunately, there were nothing "
        "prescious",
        "I am followed. I hope there will no blood",
        "Giant bird built the neat just above the entrance to the subway. I suppose that t’s a "
        "good idea to banish it.",
        "I have just met two marauders whom I had met couple of times before. They have told me "
        "that mutants are becoming more active in the South. I should stay clear from those "
        "places.",
        "Walking next to pond I suddenly saw a woman, but as I came a bit closer she disappeared. "
        "What the hell…",
        "Accidentally step into a bubbling plash and now my foot is burning",
        "I had to find sheler because of the rain.",
        "I have found someone’s hideout. Day would have been better if I had found something.",
        "My PIONEER is out of the whack. I need someone to repair it.",
        "During my rest at the edge of the forest SOMETHING howled and broke some trees in the "
        "heart of the forest. I hope it was a bear…",
        "At some distant from the dam I saw pack of anglers. Their nest should be near.",
        "Caravan traders I met told me that price for water is to increase by the pring.",
        "I have found computer club at the basement of ruined house. Oh, how I loved places like "
        "this!",
        "Rain again! I have to hide somewhere.",
    };
    // Openings for a find: the item's coloured name is appended directly, which is why each row
    // ends in a colon and a blank. Without the blank the name would stick to the sentence.
    lootEventConsumablesRus = {
        "Пробрался в логово бандитов и вынес: ",
        "Нашёл это под уличной скамейкой: ",
        "Влез в чью-то довоенную квартиру и нашёл: ",
        "Вынес это из Пятерочки: ",
    };
    // The third row begins with the Cyrillic С, so a search for the Latin spelling does not find
    // it.
    lootEventConsumablesEng = {
        "Today I sneaked into bandit’s hideaway and stole: ",
        "I have found it under bench: ",
        "Сlimbed into pre-War flat and found: ",
        "Have taken this from Pyatyorochka-shop: ",
    };
    // With three rows, each opening comes up in about one weapon find out of three; adding a row
    // lowers the share of the others.
    lootEventWeaponsRus = {
        "Пробрался в логово бандитов и вынес этот ствол: ",
        "Нашёл эту пушку в заброшенном оружейном магазине: ",
        "Стащил у спящего бандита валыну: ",
    };
    lootEventWeaponsEng = {
        "Today I sneaked into bandit’s hideaway and stole this gun: ",
        "This gun was taken from gunshop: ",
        "Have stolen this convincer from sleeping bandit: ",
    };
    lootEventHeadRus = {
        "Снял с трупа: ",
        "Это лежало внутри сгоревшей машины: ",
        "Влез в чью-то довоенную квартиру. В шкафу нашёл это: ",
    };
    lootEventHeadEng = {
        "Taken off the corpse: ",
        "It was inside burned car: ",
        "Climbed into pre-War flat and in the cupboard found: ",
    };
    // The opening is drawn separately from the item, so each row has to suit whatever body item
    // may follow it.
    lootEventBodyRus = {
        "Заглянул в довоенный гараж и нашёл это: ",
        "Это лежало в грузовике военных: ",
        "Влез в чью-то довоенную квартиру и нашёл: ",
    };
    lootEventBodyEng = {
        "I have only taken a look in garaje and this was on the view: ",
        "It was found in the army’s lorry: ",
        "Climbed into pre-War flat and in the cupboard found: ",
    };
    lootEventBackpackRus = {
        "Забрёл в магазин ОХОТ-ТОВАРЫ и нашёл здесь это: ",
        "Эта сумка принадлежала трупу. Думаю ему она без надобности: ",
        "Это лежало в чьем-то тайнике: ",
    };
    lootEventBackpackEng = {
        "I have ventured into hunting shop and found it: ",
        "I have seen the corpse with bag. I don’t think he will need it: ",
        "It was taken from someone’s hideaway: ",
    };
    // Used by the last row of the loot cascade, where materials are drawn.
    lootEventStuffRus = {
        "В магазине ХОЗТОВАРОВ нашёл это: ",
        "Облутал довоенную автомастерскую и нашёл это: ",
        "В перевернувшемся грузовике нашёл это: ",
    };
    lootEventStuffEng = {
        "I have found this in housewares shop: ",
        "After looting car repair shopI found this: ",
        "I have found this in turned over lorry: ",
    };
    // Unlike the loot openings, the Russian rows end in a preposition, so the text appended must
    // read as its object. Neither language's rows are whole sentences by themselves.
    escapeEventRus = {
        "Еле-еле унёс ноги от ",
        "Смылся от ",
    };
    escapeEventEng = {
        "Escaped from: ",
        "Washed away from: ",
    };
}
