#pragma once

#include <string>
#include <vector>

#include "engine/store/store.h"

// One saved game as a file that either front end can read: every key of the store with its
// value, exactly as the store keeps it, and the versions that wrote it (docs/saves.md).
//
//   {"format":"ashen-save","formatVersion":1,"gameVersion":"0.1.0","values":{"Hero":"{…}",…}}
//
// A file of another format version is refused as a whole; the game's version is told, never
// checked, since the values are read by the game's usual start-up checks.
namespace save_file {

constexpr const char* kFormat = "ashen-save";
constexpr int kFormatVersion = 1;
// Whose presence makes a save one with a hero (it decides the screen the game opens on).
constexpr const char* kHeroKey = "Hero";

std::string Write(const std::vector<StoreEntry>& entries, const std::string& gameVersion);

enum class Problem { None, Empty, NotASave, Truncated, OtherFormat, BadValue, NoHero };

struct Read {
    Problem problem = Problem::None;
    int formatVersion = 0;
    std::string gameVersion;          // "" when the file does not say
    std::string badKey;               // with BadValue
    std::vector<StoreEntry> entries;  // sorted by key; empty unless the file is taken
    bool Taken() const { return problem == Problem::None; }
};

Read Parse(const std::string& text);

// Why the file is refused, for the player, in English or in Russian; "" for a taken file.
std::string ProblemText(const Read& read, bool english);

// The hero's name in a save ("" when it has none or does not say).
std::string HeroName(const std::vector<StoreEntry>& entries);

// Makes the store hold exactly entries (every other key deleted) and flushes it; false when
// the store says it could not write them.
bool Replace(Store& store, const std::vector<StoreEntry>& entries);

// What the game tells at its next start, in both languages (no language is chosen yet):
// whose save came from where, and where the save it replaced was kept ("" for none).
std::string ImportedNotice(const std::string& heroName, const std::string& from,
                           const std::string& keptAs);

}  // namespace save_file
