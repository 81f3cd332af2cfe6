/*
 * Tests the save file format without running the game: Write() turns store entries into text,
 * Parse() turns text into entries or a problem, and Replace() puts entries into a store. One
 * sample, kSave, serves all three tests, whole or cut short. A refused text must yield no entries
 * at all, so that part of a save can never be taken over.
 */
#include "engine/store/save_file.h"

#include <gtest/gtest.h>

#include "engine/store/memory_store.h"

namespace {

// Covers escaped quotes, a line break, an empty text, a negative number and a key outside ASCII.
// The vectors are compared in order and the keys stand in byte order, capitals first and Cyrillic
// last, so a new entry belongs in its sorted place.
const std::vector<StoreEntry> kSave = {
    {"Hero", R"({"player_name":"Вера \"Ёж\"","level":2})"},
    {"Slot3", "line one\nline two"},
    {"commune", 48},
    {"empty", ""},
    {"redCommite", -7},
    {"ЖурналСобытийenemy", R"({"nameRus":"Бешеная дворняга","health":11})"},
};

TEST(SaveFile, WhatIsWrittenReadsBackKeyForKeyAndNamesItsVersions) {
    std::string text = save_file::Write(kSave, "9.8.7");
    save_file::Read read = save_file::Parse(text);
    ASSERT_TRUE(read.Taken()) << save_file::ProblemText(read, true);
    EXPECT_EQ(read.entries, kSave);
    EXPECT_EQ(read.gameVersion, "9.8.7");
    EXPECT_EQ(read.formatVersion, save_file::kFormatVersion);
    // The name is read out of the JSON held under "Hero", with its escaped quotes restored.
    EXPECT_EQ(save_file::HeroName(read.entries), "Вера \"Ёж\"");
}

TEST(SaveFile, AFileThatIsNoWholeSaveIsRefusedAndSaysWhy) {
    const std::string whole = save_file::Write(kSave, "0.1.0");
    struct Case {
        const char* name;
        std::string text;
        save_file::Problem problem;
        const char* english;  // part of the English text
        const char* russian;  // part of the Russian one
    };
    // Losing just the last 3 bytes already counts as Truncated, not as NotASave. 4294967296 is
    // 2^32: its low 32 bits are all zero, so a narrowing read would quietly accept it as 0 rubles.
    const Case cases[] = {
        {"empty", " \n", save_file::Problem::Empty, "is empty", "пуст"},
        {"not JSON", "PNG\x89 and other bytes", save_file::Problem::NotASave, "not a saved game",
         "не файл сохранения"},
        {"JSON of something else", R"({"version":1,"values":{}})", save_file::Problem::NotASave,
         "not a saved game", "не файл сохранения"},
        {"cut short", whole.substr(0, whole.size() / 2), save_file::Problem::Truncated, "cut short",
         "обрывается"},
        {"cut before its end", whole.substr(0, whole.size() - 3), save_file::Problem::Truncated,
         "cut short", "обрывается"},
        {"a newer format",
         R"({"format":"ashen-save","formatVersion":2,"gameVersion":"2.0.0","values":{"Hero":"{}"}})",
         save_file::Problem::OtherFormat, "format 2 (made by Ashen 2.0.0)", "формата 2"},
        {"no format version", R"({"format":"ashen-save","values":{"Hero":"{}"}})",
         save_file::Problem::OtherFormat, "reads format 1 only", "только формат 1"},
        {"a value of no kind the store keeps",
         R"({"format":"ashen-save","formatVersion":1,"values":{"Hero":"{}","rubles":1.5}})",
         save_file::Problem::BadValue, "\"rubles\" holds neither", "«rubles»"},
        {"a number too big",
         R"({"format":"ashen-save","formatVersion":1,"values":{"Hero":"{}","rubles":4294967296}})",
         save_file::Problem::BadValue, "damaged", "повреждено"},
        {"no hero", R"({"format":"ashen-save","formatVersion":1,"values":{"commune":3}})",
         save_file::Problem::NoHero, "no hero", "нет героя"},
    };
    for (const Case& c : cases) {
        save_file::Read read = save_file::Parse(c.text);
        EXPECT_EQ(read.problem, c.problem) << c.name;
        EXPECT_TRUE(read.entries.empty()) << c.name;
        // The flag picks the language, true for English and false for Russian; only a fragment is
        // looked for, so the wording around it may change.
        EXPECT_NE(save_file::ProblemText(read, true).find(c.english), std::string::npos)
            << c.name << ": " << save_file::ProblemText(read, true);
        EXPECT_NE(save_file::ProblemText(read, false).find(c.russian), std::string::npos)
            << c.name << ": " << save_file::ProblemText(read, false);
    }
}

TEST(SaveFile, ReplacingLeavesTheStoreHoldingExactlyTheFile) {
    MemoryStore store;
    store.SetString("Hero", "old");
    // Missing from kSave, so it must be removed, while "Hero" and "commune" are overwritten.
    store.SetString("Slot9", "an item only the old hero had");
    store.SetInt("commune", 1);
    ASSERT_TRUE(save_file::Replace(store, kSave));
    EXPECT_EQ(store.All(), kSave);
}

}  // namespace
