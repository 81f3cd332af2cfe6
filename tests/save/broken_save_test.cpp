/*
 * Puts damaged values into a store on disk, launches the game on it and checks that play starts
 * with usable values, that the player is told, and that the damaged value survives in a copy
 * beside the store. The central test runs one cycle for a long table of spoiled values: fresh
 * store, whole hero, one spoiled key, flush, launch, checks, then a second launch that must be
 * silent. ExpectInRange judges the loaded hero, and KeptAside opens the copy with SQLite directly,
 * so that the game's own reading code has no part in the verdict. The order matters: the value has
 * to be flushed to the file before the launch that is to find it.
 */
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <variant>

#include "hero/hero_data.h"
#include "save/save_fixture.h"
#include "trade/trader.h"
#include "world/location.h"

namespace {

namespace fs = std::filesystem;

// One damaged value: a name for failure messages, the store key it goes under, and the value
// itself, either a text or a whole number, because a wrong type is one of the kinds of damage.
struct Spoil {
    const char* name;
    const char* key;
    StoreValue value;
};

// What the game may hold, whatever the store said.
void ExpectInRange(const Hero::Data& hero, const std::string& name) {
    EXPECT_GE(hero.health, 0) << name;
    EXPECT_LE(hero.health, hero.maxHealth) << name;
    // At least 1, because with a maximum of 0 or less the two checks on health above would leave a
    // hero who can be nothing but dead.
    EXPECT_GE(hero.maxHealth, 1) << name;
    EXPECT_LE(hero.energy, hero.maxEnergy) << name;
    EXPECT_GE(hero.maxWeight, 40) << name;
    // Places are numbered from 0 to 10, both ends included.
    EXPECT_GE(hero.currentLocationNum, 0) << name;
    EXPECT_LE(hero.currentLocationNum, 10) << name;
    EXPECT_GE(hero.level, 1) << name;
    EXPECT_GE(hero.craftLevel, 1) << name;
    EXPECT_LE(hero.craftLevel, 3) << name;
    EXPECT_LE(hero.radioEnergy, 100) << name;
    EXPECT_LE(hero.strength, 30) << name;
    // The time is day, hour, minute. Days count from 1, while hours and minutes start at 0.
    EXPECT_GE(hero.time.x, 1) << name;
    EXPECT_LE(hero.time.y, 23) << name;
    EXPECT_LE(hero.time.z, 59) << name;
    EXPECT_GE(hero.time.z, 0) << name;
    for (ItemMain* worn : std::initializer_list<ItemMain*>{hero.weapon.get(), hero.head.get(),
                                                           hero.body.get(), hero.backpack.get()}) {
        // A worn item is never absent, even when its record cannot be read. The ASSERT leaves this
        // function at once, so the lines below can dereference the weapon and the backpack.
        ASSERT_NE(worn, nullptr) << name;
        EXPECT_GE(worn->weight, 0) << name;
    }
    EXPECT_GE(hero.weapon->durability, 0) << name;
    EXPECT_LE(hero.weapon->durability, 100) << name;
    // The backpack may not open more cells than the inventory has.
    EXPECT_LE(hero.backpack->slotsCount, kInventoryCellCount) << name;
    EXPECT_GE(hero.backpack->slotsCount, 0) << name;
    ASSERT_NE(hero.currentLocation.get(), nullptr) << name;
    for (int share : {hero.currentLocation->redCommitte, hero.currentLocation->consignment,
                      hero.currentLocation->commune}) {
        EXPECT_GE(share, 0) << name;
        EXPECT_LE(share, 100) << name;
    }
}

// The value under key in the copy kept aside, or nothing when there is no single copy.
std::optional<std::string> KeptAside(const fs::path& dir, const std::string& key) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("store.db.broken-"))
            copies.push_back(entry.path());
    }
    // Two copies count as a failure like none at all: one damaged start must set aside exactly
    // one.
    if (copies.size() != 1) return std::nullopt;
    sqlite3* db = nullptr;
    sqlite3_open_v2(copies[0].c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* read = nullptr;
    // quote() keeps the type visible: the number 5 comes back as 5 and the text 5 as '5', so a
    // value that changed its type on the way to the copy does not compare equal.
    sqlite3_prepare_v2(db, "SELECT quote(value) FROM entries WHERE key = ?", -1, &read, nullptr);
    sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> value;
    // The text SQLite returns belongs to the statement and is gone once that is finalized, so it
    // is copied into the string first. Without a row the result stays empty.
    if (sqlite3_step(read) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    // The statement has to go before the connection, because sqlite3_close refuses to close one
    // that still has statements open.
    sqlite3_finalize(read);
    sqlite3_close(db);
    return value;
}

class BrokenSaveTest : public SaveFixture {};

TEST_F(BrokenSaveTest, EveryBrokenValueStartsCleanlyIsKeptAsideAndToldOnce) {
    // The kind and name shared by the weapon texts, without the outer braces, so that each text
    // can add its own bad numbers and close the object itself.
    const std::string kWeapon = R"("types":"wepn","nameRus":"Обрез")";
    // Damage by hand-written texts, from broken JSON to well-formed JSON with impossible numbers.
    // 2147483647 and -2147483648 are the ends of a 32-bit int, 99999999999 lies beyond them, and
    // 3.5e38 and 1e40 are more than a float can hold, so both overflow while reading and overflow
    // in later sums are tried.
    const std::vector<Spoil> spoils = {
        {"hero: bad JSON", "Hero", std::string(R"({"health": 50, "player_name": "Ве)")},
        {"hero: a number", "Hero", 5},
        {"hero: wrong types", "Hero",
         std::string(R"({"health":"много","effects":"болезнь","time":[1,2],"level":true,)"
                     R"("locationList":{"a":1},"player_skin":7})")},
        {"hero: huge", "Hero",
         std::string(R"({"health":99999999999,"maxHealth":2147483647,"rubles":2147483647,)"
                     R"("level":2147483647,"craftLevel":400,"radioEnergy":1000000,)"
                     R"("strength":2147483647,"currentLocationNum":2000000000,)"
                     R"("time":{"x":1e30,"y":1e9,"z":3.5e38}})")},
        {"hero: negative", "Hero",
         std::string(R"({"health":-5,"maxHealth":-100,"energy":-1,"maxEnergy":0,"hungry":-7,)"
                     R"("rads":-3,"maxWeight":-2147483648,"level":-3,"craftLevel":-1,)"
                     R"("currentLocationNum":-1,"points":-5,"time":{"x":-4,"y":-1,"z":-60}})")},
        {"hero: skin out of its folder", "Hero",
         std::string(R"({"player_skin":"../../etc/passwd"})")},
        {"weapon: bad JSON", "Heroweapon", std::string("{\"types\":")},
        {"weapon: a number", "Heroweapon", 12},
        {"weapon: another kind", "Heroweapon", std::string(R"({"types":"head","armor":3})")},
        {"weapon: huge", "Heroweapon",
         std::string("{" + kWeapon + R"(,"durability":2147483647,"weight":1e40,"minDamage":9e9})")},
        {"weapon: negative", "Heroweapon",
         std::string("{" + kWeapon + R"(,"durability":-50,"weight":-7,"price":-1})")},
        {"helmet: wrong types", "Herohead", std::string(R"({"types":"head","armor":"крепкая"})")},
        {"armour: negative", "Herobody", std::string(R"({"types":"body","radArmor":-9})")},
        {"backpack: huge", "Herobackpack",
         std::string(R"({"types":"bag","slotsCount":1000000,"durability":1000})")},
        {"backpack: negative", "Herobackpack", std::string(R"({"types":"bag","slotsCount":-4})")},
        {"cell: bad JSON", "Slot0", std::string("[[[")},
        {"cell: a number", "Slot0", -1},
        {"cell: unknown kind", "Slot0", std::string(R"({"types":"car","nameRus":"Машина"})")},
        {"cell: huge", "Slot0",
         std::string(R"({"types":"cons","nameRus":"Тушенка","health":2147483647,"weight":99999})")},
        {"cell: negative", "Slot0",
         std::string(R"({"types":"bag","nameRus":"Мешок","slotsCount":-2147483648})")},
        {"showRate: a number", "showRate", 3},
        {"share: a text", "commune", std::string("много")},
        {"share: huge", "redCommite", 5000},
        {"share: negative", "consignment", -7},
    };
    // Texts as the game writes them, with one thing wrong.
    Hero::Data plain;
    plain.player_name = "Тихон";
    // Goes through the real writer and alters the parsed tree, so the record stays complete and
    // current apart from the one change made to it.
    auto heroWith = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json hero = nlohmann::json::parse(WriteJson(plain));
        change(hero);
        return hero.dump();
    };
    // Takes its text by value and returns it without one member, which leaves valid JSON that is
    // merely incomplete.
    auto without = [](std::string text, const char* member) {
        nlohmann::json tree = nlohmann::json::parse(text);
        tree.erase(member);
        return tree.dump();
    };
    const std::string weapon = ItemTemplates::Current().startWeapon->ToJson();
    // A complete enemy, from which the case with a missing member is made. Its health of 20 lies
    // below its maximum of 22; the last case of the table turns that round.
    const std::string fight =
        R"({"names":"Крыса","nameRus":"Крыса","nameEng":"Rat","health":20,"maxHealth":22,)"
        R"("minDamage":1,"maxDamage":2,"quality":"common","loot":[]})";
    const char* const kFight = "ЖурналСобытийenemy";
    // Subtler damage, where the text is nearly what the game writes. The case with a NUL passes
    // its length of 3, as a string built from the bare literal would end at the NUL and hold just
    // the opening brace.
    std::vector<Spoil> more = {
        {"hero: a member missing", "Hero", without(WriteJson(plain), "rubles")},
        {"hero: a member's name misspelt", "Hero", heroWith([](nlohmann::json& hero) {
             hero["rublez"] = hero["rubles"];
             hero.erase("rubles");
         })},
        {"hero: only unknown members", "Hero", std::string(R"({"a":1,"b":[2]})")},
        {"hero: a byte-order mark first", "Hero", "\xEF\xBB\xBF" + WriteJson(plain)},
        {"hero: a name past the screen's limit", "Hero",
         heroWith([](nlohmann::json& hero) { hero["player_name"] = std::string(5000, 'x'); })},
        {"hero: a day the trader's cash overflows on", "Hero",
         heroWith([](nlohmann::json& hero) { hero["time"]["x"] = 20'000'000; })},
        {"weapon: a member missing", "Heroweapon", without(weapon, "durability")},
        {"cell: a byte-order mark first", "Slot0", "\xEF\xBB\xBF" + weapon},
        {"fight: garbage", kFight, std::string("Крыса!!")},
        {"fight: empty", kFight, std::string()},
        {"fight: a list", kFight, std::string("[]")},
        {"fight: a number", kFight, 7},
        {"fight: bad UTF-8", kFight, std::string("{\"names\":\"\xff\xfe\"}")},
        {"fight: a NUL", kFight, std::string("{\0}", 3)},
        {"fight: a member missing", kFight, without(fight, "maxHealth")},
        {"fight: health above its most", kFight,
         std::string(
             R"({"names":"Крыса","nameRus":"Крыса","nameEng":"Rat","health":1000000,)"
             R"("maxHealth":22,"minDamage":1,"maxDamage":2,"quality":"common","loot":[]})")},
    };
    std::vector<Spoil> all = spoils;
    all.insert(all.end(), more.begin(), more.end());
    for (const Spoil& spoil : all) {
        // Each case gets an empty store, so that neither the damage nor the copy of the case
        // before can be mistaken for its own.
        Relaunch(/*keepStore=*/false);
        Hero::Data stored;
        stored.player_name = "Тихон";
        Store& store = Store::Current();
        // A whole hero goes in first. A spoil of the Hero key replaces it, while the others leave
        // it there to prove that one bad key does not cost the player the rest.
        store.SetString("Hero", WriteJson(stored));
        if (const auto* text = std::get_if<std::string>(&spoil.value)) {
            store.SetString(spoil.key, *text);
        } else {
            store.SetInt(spoil.key, std::get<int>(spoil.value));
        }
        // Puts the value into the file, where the copy kept aside is going to be taken from.
        store.Flush();
        // The form in which quote() will return the value: a number bare, a text in single quotes.
        // quote() would double a single quote inside a text, but none of these texts has one.
        std::string written = std::holds_alternative<int>(spoil.value)
                                  ? std::to_string(std::get<int>(spoil.value))
                                  : "'" + std::get<std::string>(spoil.value) + "'";

        Launch("English");
        // A damaged hero still counts as a hero: the game goes on to the main screen and does not
        // ask for a new one.
        ASSERT_EQ(scene().name, "MainScene") << spoil.name;
        Ticks(1);
        std::vector<std::string> titles = PopupTitles();
        // Counted among the titles instead of compared with the whole list, so other popups may
        // appear beside it, but this one must come exactly once.
        EXPECT_EQ(std::count(titles.begin(), titles.end(), "Damaged save"), 1) << spoil.name;
        ExpectInRange(Hero::data, spoil.name);
        if (std::string(spoil.key) != "Hero") {
            EXPECT_EQ(Hero::data.player_name, "Тихон") << spoil.name << ": the rest is kept";
        }
        // SQL's quote() writes a text with a NUL or bad UTF-8 otherwise: that it is there does.
        const auto* text = std::get_if<std::string>(&spoil.value);
        // The length of 2 is needed here as well, or the set of characters searched for would end
        // at its leading NUL and be empty.
        if (!text || text->find_first_of(std::string("\0\xff", 2)) == std::string::npos) {
            EXPECT_EQ(KeptAside(dir.path(), spoil.key), written) << spoil.name;
        } else {
            EXPECT_TRUE(KeptAside(dir.path(), spoil.key)) << spoil.name;
        }
        if (std::string(spoil.name) == "hero: a day the trader's cash overflows on") {
            // ExpectInRange sets no upper limit for the day, so a day of 20,000,000 is tried where
            // it would do harm: the restock has to leave the trader with money and not with a sum
            // that wrapped below zero.
            Hero::data.trader->HourlyRestock();
            EXPECT_GT(Hero::data.traderRubles, 0) << spoil.name;
        }
        // Cell 0 may be empty after the launch; an item that was kept must have a weight within
        // bounds, whatever its record said.
        if (InCell(0)) {
            EXPECT_GE(InCell(0)->weight, 0) << spoil.name;
            EXPECT_LE(InCell(0)->weight, 1000) << spoil.name;
        }

        // Play goes on and what is stored next reads back cleanly.
        Ticks(5);
        // This relaunch keeps the store, unlike the one at the top of the loop, so the second
        // launch reads what the first one saved.
        Relaunch();
        Launch("English");
        Ticks(1);
        EXPECT_TRUE(PopupTitles().empty()) << spoil.name << ": told once, then mended";
    }
}

TEST_F(BrokenSaveTest, WhatCanBeReadOfARecordIsKept) {
    // One record with a good name, good money, a health of the wrong type and a craft level that
    // is a number but too high, so each member shows its own treatment: taken, replaced by the
    // default, or cut to the limit of 3.
    Store::Current().SetString(
        "Hero", R"({"player_name":"Вера","health":"много","rubles":900,"craftLevel":9})");
    Launch("Russian");
    EXPECT_EQ(Hero::data.player_name, "Вера");
    EXPECT_EQ(Hero::data.rubles, 900);
    EXPECT_EQ(Hero::data.health, 100) << "a member of the wrong type keeps its value";
    EXPECT_EQ(Hero::data.craftLevel, 3);
    Ticks(1);
    EXPECT_EQ(PopupTitles(), (std::vector<std::string>{"Сохранение повреждено"}));
}

// A whole number too large for the game, put in the file by another program: read as it was
// cut to 32 bits, it would pass for a share of 100 and be neither told nor kept aside.
TEST_F(BrokenSaveTest, ANumberBeyondTheGamesRangeInTheFileIsToldNotCut) {
    Store::Current().SetString("Hero", WriteJson(Hero::Data{}));
    Store::Current().Flush();
    // A store in memory takes the place of the disk store while the test writes to the file
    // through a connection of its own. OpenDiskStore then brings the file back with the foreign
    // number in it.
    Store::SetCurrent(std::make_unique<MemoryStore>());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "store.db").c_str(), &db), SQLITE_OK);
    // 2^32 + 100
    ASSERT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO entries VALUES ('redCommite', 4294967396)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    OpenDiskStore();

    Launch("English");
    Ticks(1);
    EXPECT_EQ(PopupTitles(), (std::vector<std::string>{"Damaged save"}));
    ExpectInRange(Hero::data, "a share of 2^32 + 100");
    // No quotes around the number: it was kept as an integer with all its digits, not as the 100
    // left when 2^32 is taken off.
    EXPECT_EQ(KeptAside(dir.path(), "redCommite"), "4294967396");
}

// The keys are named to the player; the fight's key is a Russian word, which an English
// player is told in English.
TEST_F(BrokenSaveTest, TheDamagedKeysAreNamedInThePlayersLanguage) {
    struct Case {
        const char* language;
        const char* named;
    };
    for (Case c : {Case{"English", "Keys: the fight in progress, Slot2."},
                   Case{"Russian", "Ключи: бой, Slot2."}}) {
        Relaunch(/*keepStore=*/false);
        Store::Current().SetString("Hero", WriteJson(Hero::Data{}));
        // As the journal's restore of a damaged fight tells it.
        Store::Current().NoteUnreadable("ЖурналСобытийenemy", "not an enemy");
        Store::Current().SetString("Slot2", "[]");
        Launch(c.language);
        Ticks(1);
        auto popups = Popups();
        // Two damaged keys still make one popup, which lists them both.
        ASSERT_EQ(popups.size(), 1u) << c.language;
        const std::string& text = popups[0]->descText->text;
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        if (std::string(c.language) == "English") {
            // 0xD0 is the first byte of the Russian letters from А to п in UTF-8, so finding none
            // shows that the fight's key was not printed as it is stored.
            EXPECT_EQ(text.find("\xD0"), std::string::npos) << "no Russian: " << text;
        }
    }
}

}  // namespace
