/*
 * Drives the built game as a headless child process on temporary data folders and checks what its
 * save store holds afterwards. Commands go in as JSON lines, either all at once through RunProcess
 * or singly through PipedProcess, where a test reads one answer line for each command so that the
 * two stay in step. The store is opened only before the game starts or after it has exited,
 * because a running copy holds the folder. Expected values come mainly from the game's own answer
 * to the hero command, set against the record on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/json/json_record.h"
#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"
#include "hero/hero_data.h"
#include "process.h"

namespace {

// Used as the whole stdin of a run that makes a hero and then ends with its input. The ticks after
// Begin matter, since the hero record is written on a tick.
const char* const kMakeHero = R"({"op":"click","path":"StartScene/Languages/English"}
{"op":"type","path":"HeroScene/NameRow/Name","text":"Vera"}
{"op":"click","path":"HeroScene/Choices/Begin"}
{"op":"tick","count":5}
)";

TEST(SaveBinary, ASecondCopyOnTheSameFolderSaysSoAndKeepsNothing) {
    TempDir data;
    PipedProcess first(ASHEN_BINARY, {"--headless", "--data-dir", data.path().string()});
    ASSERT_TRUE(first.Started());
    // An answer proves that the first copy is up and holds the folder. Without this wait the
    // second copy could get there first.
    ASSERT_TRUE(first.WriteLine(R"({"op":"screen"})"));
    ASSERT_TRUE(first.ReadLine(20)) << "the first copy holds the folder";

    // The second copy is given a full hero creation, so the missing Hero key below means its
    // writes were withheld, not that it had nothing to write.
    ProcessResult second =
        RunProcess(ASHEN_BINARY, {"--headless", "--data-dir", data.path().string()}, kMakeHero);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(second.err.find("another copy of the game"), std::string::npos) << second.err;
    // The first copy must exit before the store is opened here, or the test itself would be one
    // more user of a held folder.
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_FALSE(SqliteStore::Open(data.path())->HasKey("Hero")) << "the second kept nothing";
}

// The shell ignores XFSZ, and an ignored signal stays ignored across exec, so a write past the
// limit fails with an error the game can report instead of killing it. Bash takes the first
// argument after the script as $0, which is why the binary's path comes there and its options
// arrive in $@.
TEST(SaveBinary, ALastBatchThatCannotBeWrittenAtQuitIsReportedOnStderrAndInTheExitCode) {
    TempDir data;
    // The hero is made without the limit, so the limited run starts from a good save and fails
    // only on its own changes.
    ASSERT_EQ(
        RunProcess(ASHEN_BINARY, {"--headless", "--data-dir", data.path().string()}, kMakeHero)
            .exitCode,
        0);
    // A disk with no room left: no file of the game may grow. Its stderr joins its answers
    // through a pipe, which the limit does not touch.
    ProcessResult run = RunProcess(
        "/bin/bash",
        {"-c", "set -o pipefail; trap '' XFSZ; (ulimit -f 0; exec \"$0\" \"$@\") 2>&1 | cat",
         ASHEN_BINARY, "--headless", "--data-dir", data.path().string()},
        R"({"op":"click","path":"StartScene/Languages/English"}
{"op":"click","path":"MainScene/Tabs/SkillsTab"}
{"op":"click","path":"MainScene/Skills/List/Strength/Plus"}
{"op":"tick","count":3}
{"op":"popups"}
)");
    // With pipefail the pipeline returns the game's 1; otherwise it would return the 0 of cat.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("could not be saved"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("progress is not being kept"), std::string::npos) << run.out;
}

// The save's folder deleted under a running game: told, made again, nothing lost.
TEST(SaveBinary, AFolderDeletedWhilePlayingIsToldMadeAgainAndWrittenWhole) {
    TempDir parent;
    // A subfolder, so that the test can delete it while the TempDir above it stays.
    std::filesystem::path data = parent.path() / "saves";
    ASSERT_EQ(
        RunProcess(ASHEN_BINARY, {"--headless", "--data-dir", data.string()}, kMakeHero).exitCode,
        0);
    PipedProcess game(ASHEN_BINARY, {"--headless", "--data-dir", data.string()});
    ASSERT_TRUE(game.Started());
    // Gives the raw answer line, or an empty string when none came within 20 seconds.
    auto ask = [&](const std::string& line) {
        EXPECT_TRUE(game.WriteLine(line));
        std::optional<std::string> answer = game.ReadLine(20);
        return answer.value_or("");
    };
    ask(R"({"op":"click","path":"StartScene/Languages/English"})");
    ask(R"({"op":"tick","count":3})");
    // On POSIX systems this removes names, not open files: a process can go on writing to a
    // deleted file without an error, so the loss has to be noticed in another way.
    std::filesystem::remove_all(data);
    ask(R"({"op":"click","path":"MainScene/Tabs/SkillsTab"})");
    ask(R"({"op":"click","path":"MainScene/Skills/List/Strength/Plus"})");
    ask(R"({"op":"tick","count":3})");
    EXPECT_NE(ask(R"({"op":"popups"})").find("The save folder was gone"), std::string::npos);
    // Taken after the point is spent and before the quit, as the values the new store must hold.
    nlohmann::json shown = nlohmann::json::parse(ask(R"({"op":"hero"})"), nullptr, false);
    ask(R"({"op":"quit"})");
    EXPECT_EQ(game.Finish(), 0);

    auto store = SqliteStore::Open(data);
    ASSERT_TRUE(store);
    nlohmann::json hero = nlohmann::json::parse(store->GetString("Hero"), nullptr, false);
    EXPECT_EQ(hero["strength"], shown["hero"]["strength"]) << "the point spent after it went";
    EXPECT_EQ(hero["points"], shown["hero"]["points"]);
    // A separate key from the hero record: finding it shows that the whole store was written
    // again, not just the record that changed.
    EXPECT_FALSE(store->GetString("Heroweapon").empty()) << "and what was stored before it";
}

// A quit ends the tick: blows and the fight are written at once, the hero record on the
// tick, and a quit before that tick once stored the new fight beside the old hero.
TEST(SaveBinary, AQuitRightAfterThreeBlowsStoresTheWholeMoment) {
    TempDir data;
    ASSERT_EQ(
        RunProcess(ASHEN_BINARY, {"--headless", "--data-dir", data.path().string()}, kMakeHero)
            .exitCode,
        0);
    {
        // The inner scope closes this store before the game opens the same folder.
        auto store = SqliteStore::Open(data.path());
        ASSERT_TRUE(store);
        // Plants a fight already under way. Its health of 900 is the mark that the last check
        // measures the blows against.
        store->SetString("ЖурналСобытийenemy",
                         R"({"names":"Крыса","nameRus":"Крыса","nameEng":"Rat","health":900,)"
                         R"("maxHealth":900,"minDamage":1,"maxDamage":2,"quality":"common",)"
                         R"("loot":[]})");
    }
    PipedProcess game(ASHEN_BINARY,
                      {"--headless", "--data-dir", data.path().string(), "--seed", "3"});
    ASSERT_TRUE(game.Started());
    // No answer becomes a null JSON value, whose "ok" is null and so not equal to true; the
    // closing loop below then ends instead of spinning.
    auto ask = [&](const std::string& line) {
        EXPECT_TRUE(game.WriteLine(line));
        std::optional<std::string> answer = game.ReadLine(20);
        return answer ? nlohmann::json::parse(*answer, nullptr, false) : nlohmann::json();
    };
    ask(R"({"op":"click","path":"StartScene/Languages/English"})");
    ask(R"({"op":"tick"})");
    ask(R"({"op":"click","path":"MainScene/Tabs/JournalTab"})");
    for (int blow = 0; blow < 3; ++blow) {
        EXPECT_EQ(ask(R"({"op":"click","path":"MainScene/Journal/Battle/Actions/Attack"})")["ok"],
                  true)
            << blow;
        // Popups can be stacked, so close is repeated until it is refused.
        while (ask(R"({"op":"close"})")["ok"] == true) {
        }  // a bleeding's popup covers the button
    }
    // No tick is sent between the last blow and the quit. One here would write the hero record by
    // itself and hide the case being tested.
    nlohmann::json hero = ask(R"({"op":"hero"})")["hero"];
    ask(R"({"op":"quit"})");
    EXPECT_EQ(game.Finish(), 0);

    auto store = SqliteStore::Open(data.path());
    nlohmann::json stored = nlohmann::json::parse(store->GetString("Hero"), nullptr, false);
    for (const char* member : {"health", "energy", "time", "effects"})
        EXPECT_EQ(stored[member], hero[member]) << member;
    nlohmann::json fight =
        nlohmann::json::parse(store->GetString("ЖурналСобытийenemy"), nullptr, false);
    EXPECT_LT(fight["health"].get<int>(), 900) << "the blows are stored too";
}

// The same for a special event's choice, whose items, money and faction shares change at
// once: the disk holds all of the choice or none of it.
TEST(SaveBinary, AQuitRightAfterASpecialEventsChoiceStoresTheWholeMoment) {
    // The content is copied so that one file can be changed for this test alone. The copy is flat:
    // copy_file throws on a subfolder.
    TempDir data, contentDir;
    for (const auto& entry : std::filesystem::directory_iterator(ASHEN_CONTENT_DIR))
        std::filesystem::copy_file(entry.path(), contentDir.path() / entry.path().filename());
    // Nothing found and no fights at the start, so turns go on until an event comes.
    nlohmann::json locations =
        nlohmann::json::parse(std::ifstream(contentDir.path() / "locations.json"));
    for (const char* chance : {"weaponDropChance", "bodyDropChance", "headDropChance",
                               "backpackDropChance", "consumablesDropChance", "enemyChance"})
        locations["locations"][0][chance] = 0;
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // game reads it.
    std::ofstream(contentDir.path() / "locations.json") << locations.dump(2);
    // Seeds are tried until one brings an event within 20 turns, each on a fresh save.
    std::unique_ptr<PipedProcess> game;
    // Also the stop signal: both loops run only while it is empty.
    std::string choice;
    auto ask = [&](const std::string& line) {
        EXPECT_TRUE(game->WriteLine(line));
        std::optional<std::string> answer = game->ReadLine(20);
        return answer ? nlohmann::json::parse(*answer, nullptr, false) : nlohmann::json();
    };
    for (int seed = 1; seed <= 30 && choice.empty(); ++seed) {
        // Drops the previous game before its store files are removed and made anew.
        game.reset();
        std::filesystem::remove_all(data.path() / "store.db");
        // SQLite can keep recent commits in the -wal file, so it must go along with the database.
        // remove_all does not fail when a file is absent.
        std::filesystem::remove_all(data.path() / "store.db-wal");
        {
            auto store = SqliteStore::Open(data.path());
            // A hero stored directly skips the creation scene, so the language click leads
            // straight to MainScene.
            Hero::Data hero;
            hero.maxEnergy = hero.energy = 9000;
            hero.hungry = hero.thirst = 100;
            store->SetString("Hero", WriteJson(hero));
        }
        game = std::make_unique<PipedProcess>(
            ASHEN_BINARY,
            std::vector<std::string>{"--headless", "--data-dir", data.path().string(), "--content",
                                     contentDir.path().string(), "--seed", std::to_string(seed)});
        ASSERT_TRUE(game->Started());
        ASSERT_EQ(ask(R"({"op":"click","path":"StartScene/Languages/English"})")["scene"],
                  "MainScene");
        ask(R"({"op":"click","path":"MainScene/Tabs/JournalTab"})");
        for (int turn = 0; turn < 20 && choice.empty(); ++turn) {
            nlohmann::json held =
                ask(R"({"op":"hold","path":"MainScene/Journal/Explore/ExploreSlider","ticks":50})");
            if (held["ok"] != true) break;  // a locked box or a new place: another seed
            while (ask(R"({"op":"close"})")["ok"] == true) {
            }
            const nlohmann::json screen = ask(R"({"op":"screen"})");
            for (const nlohmann::json& node : screen["nodes"]) {
                std::string path = node.value("path", "");
                if (path.starts_with("MainScene/Journal/SpecialEvents/") &&
                    path.ends_with("/Choice0"))
                    choice = path;
            }
        }
    }
    // The loops stop without another reset, so the game that met the event is still running with
    // its choice on screen.
    ASSERT_FALSE(choice.empty()) << "no special event came";
    nlohmann::json before = ask(R"({"op":"hero"})")["hero"];
    ask(R"({"op":"click","path":")" + choice + R"("})");
    nlohmann::json hero = ask(R"({"op":"hero"})")["hero"];
    // If the choice changed nothing, the comparison with the disk at the end would pass without
    // proving anything.
    EXPECT_NE(hero, before) << "the choice changed the record";
    ask(R"({"op":"quit"})");
    EXPECT_EQ(game->Finish(), 0);

    auto store = SqliteStore::Open(data.path());
    EXPECT_EQ(nlohmann::json::parse(store->GetString("Hero"), nullptr, false), hero);
}

}  // namespace
