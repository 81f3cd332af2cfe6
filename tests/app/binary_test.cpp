/*
 * Runs the built program as a separate process and judges it by exit code, output, error text and
 * the files it leaves. The scripted sessions hand over all commands at once and parse one JSON
 * answer per line, so an answer's index is its command's position. The piped session instead sends
 * each command after the last answer. Play state is kept apart by a temporary folder or a memory
 * store.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/json/json_record.h"
#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"
#include "hero/hero_data.h"
#include "process.h"

using nlohmann::json;

namespace {

// The whole input is given up front, so no command can depend on an earlier answer; sessions
// without a quit are expected to end when the input does.
ProcessResult Ashen(const std::vector<std::string>& arguments, const std::string& input = "") {
    return RunProcess(ASHEN_BINARY, arguments, input);
}

// A line that is not JSON makes parse throw and the test fail, so stray text on the output cannot
// pass unnoticed.
std::vector<json> Answers(const std::string& out) {
    std::vector<json> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        answers.push_back(json::parse(line));
    return answers;
}

TEST(Binary, HelpAndVersionPrintAndSucceed) {
    ProcessResult help = Ashen({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: ashen", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--check-content [DIR]"), std::string::npos);
    EXPECT_EQ(help.err, "");

    ProcessResult version = Ashen({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("ashen ") + ASHEN_VERSION + "\n");
}

TEST(Binary, ABadCommandLineExitsTwoWithTheUsage) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bogus"}, {"--seed", "x"}, {"--data-dir"}}) {
        ProcessResult run = Ashen(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.front();
        EXPECT_NE(run.err.find("Usage: ashen"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

class BrokenContent : public ::testing::Test {
protected:
    // As a member, dir is built before this body runs. The content is copied so the damage stays
    // out of the real folder, and the temporary stream closes at the end of its statement, so the
    // bad text is written before a test starts the program.
    BrokenContent() {
        std::filesystem::copy(ASHEN_CONTENT_DIR, dir.path() / "content",
                              std::filesystem::copy_options::recursive);
        std::ofstream(dir.path() / "content" / "weapons.json") << "{ not json";
    }
    std::string Path() const { return (dir.path() / "content").string(); }
    TempDir dir;
};

TEST(Binary, CheckContentPassesTheGamesOwnContent) {
    ProcessResult run = Ashen({"--check-content", ASHEN_CONTENT_DIR});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    ProcessResult builtIn = Ashen({"--check-content"});
    EXPECT_EQ(builtIn.exitCode, 0) << builtIn.out << builtIn.err;
}

TEST_F(BrokenContent, IsReportedByCheckContentAndRefusedForPlay) {
    ProcessResult check = Ashen({"--check-content", Path()});
    EXPECT_NE(check.exitCode, 0);
    EXPECT_NE(check.out.find("weapons.json"), std::string::npos) << check.out;

    ProcessResult viaContent = Ashen({"--content", Path(), "--check-content"});
    EXPECT_NE(viaContent.exitCode, 0) << "checks the folder in use";

    // The input is empty, so exit code 1 must come from refusing the content, not from a command.
    ProcessResult play = Ashen({"--headless", "--memory-store", "--content", Path()}, "");
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_NE(play.err.find("weapons.json"), std::string::npos) << play.err;
    EXPECT_EQ(play.out, "") << "nothing was played";
}

// Through pipes, one command at a time: every answer must arrive before the next command
// is sent, as a bot waiting on each answer needs.
TEST(Binary, HeadlessSessionThroughPipesChoosesEnglishAndSavesInTheDataDir) {
    TempDir data;
    PipedProcess ashen(ASHEN_BINARY,
                       {"--headless", "--seed", "7", "--data-dir", data.path().string()});
    ASSERT_TRUE(ashen.Started());
    auto ask = [&](const std::string& command) {
        EXPECT_TRUE(ashen.WriteLine(command));
        std::optional<std::string> answer = ashen.ReadLine(10);
        EXPECT_TRUE(answer) << "no answer to " << command;
        // A missing answer becomes a null value, so the comparisons after it fail one by one
        // instead of ending the test with an exception.
        return answer ? json::parse(*answer) : json();
    };
    EXPECT_EQ(ask(R"({"op":"screen"})")["scene"], "StartScene");
    json chose = ask(R"({"op":"click","path":"StartScene/Languages/English"})");
    EXPECT_EQ(chose["ok"], true) << chose;
    EXPECT_EQ(chose["scene"], "HeroScene") << "no stored hero: the new-hero screen";
    EXPECT_EQ(ask(R"({"op":"tick","count":5})")["tick"], 5);
    json store = ask(R"({"op":"store"})");
    EXPECT_TRUE(store["store"].is_object()) << store;
    EXPECT_EQ(ask(R"({"op":"nonsense"})")["ok"], false);
    EXPECT_EQ(ask(R"({"op":"quit"})"), (json{{"ok", true}}));
    EXPECT_EQ(ashen.Finish(), 0);
    EXPECT_FALSE(std::filesystem::is_empty(data.path())) << "the save lives in --data-dir";
}

TEST(Binary, AStoredHeroOpensTheMainScreenWhosePopupsTheBotCanClose) {
    TempDir data;
    {
        // The inner block ends the store's life before the program opens the same folder.
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(data.path());
        ASSERT_TRUE(store);
        // A default record is enough to count as a stored hero, which sends the language choice to
        // MainScene instead of HeroScene.
        store->SetString("Hero", WriteJson(Hero::Data{}));
        store->Flush();
    }
    ProcessResult run = Ashen({"--headless", "--data-dir", data.path().string()},
                              R"({"op":"click","path":"StartScene/Languages/English"}
{"op":"click","path":"MainScene/Tabs/InventoryTab"}
{"op":"click","path":"MainScene/Inventory/Worn/Weapon"}
{"op":"popups"}
{"op":"close"}
{"op":"popups"}
)");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<json> answers = Answers(run.out);
    ASSERT_EQ(answers.size(), 6u) << run.out;
    EXPECT_EQ(answers[0]["scene"], "MainScene");
    // Answers 3 to 5 belong to popups, close and popups: one popup is open, close names that same
    // path, and the list is then empty.
    ASSERT_EQ(answers[3]["popups"].size(), 1u) << answers[3];
    json popup = answers[3]["popups"][0];
    EXPECT_FALSE(popup["plain"]["title"].get<std::string>().empty()) << popup;
    EXPECT_EQ(answers[4]["closed"], popup["path"]);
    EXPECT_EQ(answers[5]["popups"], json::array());
}

TEST(Binary, TheSameSeedReplaysTheSameGame) {
    const std::string session = R"({"op":"click","path":"StartScene/Languages/English"}
{"op":"screen"}
{"op":"tick","count":100}
{"op":"hero"}
{"op":"screen"}
)";
    // Memory stores give both runs the same empty start, so equal seeds must give equal output,
    // compared byte for byte.
    ProcessResult first = Ashen({"--headless", "--memory-store", "--seed", "5"}, session);
    ProcessResult second = Ashen({"--headless", "--memory-store", "--seed", "5"}, session);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Answers(first.out).size(), 5u);
    EXPECT_EQ(first.out, second.out);
}

TEST(Binary, MemoryStoreLeavesNoFileBehind) {
    TempDir home;
    // The folder is named but not created, so its existence afterwards would show that something
    // was written despite the memory store.
    std::string data = (home.path() / "data").string();
    ProcessResult run = Ashen({"--headless", "--memory-store", "--data-dir", data},
                              "{\"op\":\"click\",\"path\":\"StartScene/Languages/Russian\"}\n"
                              "{\"op\":\"tick\",\"count\":10}\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Answers(run.out).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(data));
}

// The automation guide's example session, replayed: the guide shows what the game answers.
TEST(Binary, TheAutomationGuidesExampleSessionIsWhatTheGameAnswers) {
    std::ifstream guide(std::string(ASHEN_SOURCE_DIR) + "/docs/automation.md");
    ASSERT_TRUE(guide);
    std::string commands;
    std::vector<json> expected;
    bool inSession = false;
    int fences = 0;
    // Two fence lines after the heading end the reading: the first opens the session block, the
    // second closes it. Only a bare fence counts; one followed by a language tag does not.
    for (std::string line; std::getline(guide, line) && fences < 2;) {
        if (line == "## Example session") inSession = true;
        if (!inSession) continue;
        if (line == "```") ++fences;
        if (line.rfind("> ", 0) == 0) commands += line.substr(2) + "\n";
        if (line.rfind("< ", 0) == 0) expected.push_back(json::parse(line.substr(2)));
    }
    ASSERT_FALSE(expected.empty()) << "no example session in the guide";

    TempDir data;
    ProcessResult run = Ashen({"--headless", "--data-dir", data.path().string(), "--seed", "1"},
                              commands + "{\"op\":\"quit\"}\n");
    std::vector<json> answers = Answers(run.out);
    // The added quit has an answer of its own, so there may be more answers than the guide shows;
    // with fewer, the loop would read past the end.
    ASSERT_GE(answers.size(), expected.size()) << run.err;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(answers[i], expected[i]) << "answer " << i + 1 << " of the example session";
}

}  // namespace
