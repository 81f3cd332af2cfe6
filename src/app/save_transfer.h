#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "engine/store/save_file.h"
#include "engine/store/store.h"

// `ashen --export FILE`: the save kept in dataDir, written to FILE. The exit code; what was
// done or refused is said on out and err. Nothing in dataDir changes.
int ExportSave(const std::filesystem::path& dataDir, const std::filesystem::path& file, bool yes,
               std::ostream& out, std::ostream& err);

// How `ashen --import FILE` may reach the player before the game starts.
struct ImportAsk {
    bool yes = false;          // --yes: replace without asking
    bool interactive = false;  // a person at a terminal can answer a question
    std::istream* answers = nullptr;
};

// The save in FILE for `ashen --import FILE`, read before any store is opened; nothing when
// it cannot be imported, and err says why.
std::optional<save_file::Read> ReadImportFile(const std::filesystem::path& file, std::ostream& err);

// Puts the save read from file in place of everything store holds, after keeping what it
// holds as a save file in dataDir; the game's start-up then reads it with its usual checks,
// and its notice says what came from where and where the copy is. A refusal or an answer of
// no changes nothing; false then, and err says so.
bool ImportSave(Store& store, const std::filesystem::path& dataDir,
                const std::filesystem::path& file, const save_file::Read& read,
                const ImportAsk& ask, std::ostream& err);
