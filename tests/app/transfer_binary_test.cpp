/*
 * Runs the built game as a separate process to check that a hero can be exported from one data
 * folder and imported into another. PlayOn sends a fixed script of JSON operations and picks the
 * answers by position, and the tests compare what it collects. State passes between runs through
 * the data folder and the exported file alone, so each run must end before the next one starts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/store/save_file.h"
#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"
#include "process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The enemy as the journal saves it. Health 11 of maxHealth 18 is what later shows on screen as
// "Rabid Mongrel(11/18)".
const std::string kFight =
    R"({"names":"Rabid Mongrel","nameRus":"Бешеная дворняга","nameEng":"Rabid Mongrel",)"
    R"("health":11,"maxHealth":18,"minDamage":2,"maxDamage":5,"quality":"common",)"
    R"("loot":["Жареная крыса","Бинт"]})";

// The seed is fixed so that runs which are compared with each other draw the same random numbers.
std::vector<std::string> In(const fs::path& dir, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"--headless", "--seed", "3", "--data-dir", dir.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Every answer line of a run, parsed.
std::vector<json> Answers(const ProcessResult& run) {
    std::vector<json> answers;
    std::istringstream lines(run.out);
    // With exceptions turned off, a line that is not JSON becomes a discarded value and still
    // takes its place in the list, so the count of answers stays right.
    for (std::string line; std::getline(lines, line);)
        answers.push_back(json::parse(line, nullptr, false));
    return answers;
}

// Starts the game on the save in dir (closing what the start screen tells first), plays
// on a little, and answers the store, the hero, the journal's enemy and what was told.
struct Played {
    json store, hero, enemy, told;
};
Played PlayOn(const fs::path& dir, std::vector<std::string> more = {}) {
    // Eight operations bring eight answers in the same order: 0 and 4 are popups, 5 the store, 6
    // the hero and 7 the screen. Adding or moving a line here means changing the indices below.
    ProcessResult run = RunProcess(ASHEN_BINARY, In(dir, more), R"({"op":"popups"}
{"op":"close"}
{"op":"click","path":"StartScene/Languages/English"}
{"op":"tick","count":3}
{"op":"popups"}
{"op":"store"}
{"op":"hero"}
{"op":"screen"}
)");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> answers = Answers(run);
    // The indices below need all eight answers, so a run that stopped early is reported with its
    // output and answered with null values.
    if (answers.size() != 8) {
        ADD_FAILURE() << run.out << run.err;
        return {};
    }
    // Stays null when the screen shows no enemy, and then differs from any name a test expects.
    json enemy;
    for (const json& node : answers[7]["nodes"]) {
        if (node["path"] == "MainScene/Journal/Battle/Enemy/EnemyName") enemy = node["text"];
    }
    // Popups told at the start come first, then those still open after the language was chosen, so
    // a test can search both at once.
    json told = answers[0]["popups"];
    for (const json& popup : answers[4]["popups"])
        told.push_back(popup);
    return {answers[5]["store"], answers[6]["hero"], enemy, told};
}

// True when some popup's plain text holds the words anywhere in it.
bool Tells(const json& popups, const std::string& words) {
    for (const json& popup : popups) {
        if (popup["plain"]["text"].get<std::string>().find(words) != std::string::npos) return true;
    }
    return false;
}

TEST(TransferBinary, AHeroInAFightMovesToAnEmptyFolderWhole) {
    TempDir from;
    TempDir to;
    TempDir files;
    // Makes a hero named Vera with a point put into Strength, so the move has a name and a skill
    // to lose. The exit code must be 0, or there is no sound save for the next steps.
    ASSERT_EQ(RunProcess(ASHEN_BINARY, In(from.path()),
                         R"({"op":"click","path":"StartScene/Languages/English"}
{"op":"type","path":"HeroScene/NameRow/Name","text":"Vera"}
{"op":"click","path":"HeroScene/Choices/Begin"}
{"op":"click","path":"MainScene/Tabs/SkillsTab"}
{"op":"click","path":"MainScene/Skills/List/Strength/Plus"}
{"op":"tick","count":3}
)")
                  .exitCode,
              0);
    // Puts the fight straight into the save between two runs, which spares the script from having
    // to meet an enemy.
    SqliteStore::Open(from.path())->SetString("ЖурналСобытийenemy", kFight);
    // This run comes before the export, so the file holds the state it leaves. The imported hero
    // then goes through the same script, and the two stores can be compared whole.
    Played before = PlayOn(from.path());
    ASSERT_EQ(before.enemy, "Rabid Mongrel(11/18)") << "the fight is restored where it was";

    const fs::path file = files.path() / "vera.json";
    ProcessResult exported =
        RunProcess(ASHEN_BINARY, {"--export", file.string(), "--data-dir", from.path().string()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_NE(exported.out.find("Exported the hero \"Vera\""), std::string::npos) << exported.out;

    Played after = PlayOn(to.path(), {"--import", file.string()});
    EXPECT_TRUE(Tells(after.told, "The hero \"Vera\" was imported from " + file.string()))
        << after.told;
    EXPECT_EQ(after.store, before.store);
    EXPECT_EQ(after.hero, before.hero);
    EXPECT_EQ(after.enemy, "Rabid Mongrel(11/18)");
}

TEST(TransferBinary, ADamagedValueIsToldAtStartAndTheImportedFileKept) {
    TempDir to;
    TempDir files;
    const fs::path file = files.path() / "damaged.json";
    {
        // The save file itself is well formed and only health has the wrong type, so the import
        // succeeds and the damage comes to light when the hero is read. The temporary stream
        // closes at the end of the statement, before the game opens the file.
        std::ofstream(file) << save_file::Write(
            {{"Hero", R"({"health":"lots","player_name":"Ida"})"}}, "0.1.0");
    }
    Played played = PlayOn(to.path(), {"--import", file.string()});
    EXPECT_TRUE(Tells(played.told, "was imported")) << played.told;
    EXPECT_TRUE(Tells(played.told, "could not be read")) << played.told;
    EXPECT_TRUE(Tells(played.told, "A copy of the save: ")) << played.told;
    // The name stands in the same object as the damaged health, so one bad member must not cost
    // the others.
    EXPECT_EQ(played.hero["player_name"], "Ida") << "what could be read is kept";
    EXPECT_TRUE(fs::exists(file));
}

TEST(TransferBinary, ARefusedImportStopsBeforeTheGameStarts) {
    TempDir to;
    TempDir files;
    const fs::path file = files.path() / "notes.txt";
    std::ofstream(file) << "not a save";
    ProcessResult run =
        RunProcess(ASHEN_BINARY, In(to.path(), {"--import", file.string()}), R"({"op":"screen"})");
    EXPECT_EQ(run.exitCode, 1);
    // Not even the screen operation was answered, which shows that the game stopped before taking
    // commands.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("not a saved game of Ashen. Nothing was changed."), std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::is_empty(to.path())) << "no save was even opened";
}

}  // namespace
