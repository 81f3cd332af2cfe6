#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"
#include "process.h"

using nlohmann::json;

namespace {

ProcessResult Ashen(const std::vector<std::string>& arguments, const std::string& input = "") {
    return RunProcess(ASHEN_BINARY, arguments, input);
}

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
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(data.path());
        ASSERT_TRUE(store);
        store->SetString("Hero", "{}");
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
    ProcessResult first = Ashen({"--headless", "--memory-store", "--seed", "5"}, session);
    ProcessResult second = Ashen({"--headless", "--memory-store", "--seed", "5"}, session);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Answers(first.out).size(), 5u);
    EXPECT_EQ(first.out, second.out);
}

TEST(Binary, MemoryStoreLeavesNoFileBehind) {
    TempDir home;
    std::string data = (home.path() / "data").string();
    ProcessResult run = Ashen({"--headless", "--memory-store", "--data-dir", data},
                              "{\"op\":\"click\",\"path\":\"StartScene/Languages/Russian\"}\n"
                              "{\"op\":\"tick\",\"count\":10}\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Answers(run.out).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace

TEST(Binary, AStoredFightGoesOnAfterEachRestart) {
    TempDir data;
    constexpr const char* kFight = "ЖурналСобытийenemy";
    auto stored = [&] {
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(data.path());
        EXPECT_TRUE(store);
        return store ? json::parse(store->GetString(kFight, "null")) : json();
    };
    {
        std::unique_ptr<SqliteStore> store = SqliteStore::Open(data.path());
        ASSERT_TRUE(store);
        store->SetString("Hero", "{}");
        store->SetString(kFight,
                         R"({"names":"Бешеная дворняга","nameRus":"Бешеная дворняга",)"
                         R"("nameEng":"Rabid Mongrel","health":60,"maxHealth":60,)"
                         R"("minDamage":2,"maxDamage":5,"quality":"common","loot":["Бинт"]})");
        store->Flush();
    }
    auto caption = [](const json& screen) {
        for (const json& node : screen["nodes"]) {
            if (node["path"] == "MainScene/Journal/Battle/Enemy/EnemyName") return node["plain"];
        }
        return json();
    };

    ProcessResult first = Ashen({"--headless", "--data-dir", data.path().string(), "--seed", "3"},
                                R"({"op":"click","path":"StartScene/Languages/English"}
{"op":"tick","count":2}
{"op":"screen"}
{"op":"click","path":"MainScene/Journal/Battle/Actions/Attack"}
{"op":"click","path":"MainScene/Journal/Battle/Actions/Attack"}
{"op":"click","path":"MainScene/Journal/Battle/Actions/Attack"}
{"op":"click","path":"MainScene/Journal/Battle/Actions/Attack"}
{"op":"tick","count":2}
)");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<json> answers = Answers(first.out);
    ASSERT_EQ(answers.size(), 8u) << first.out;
    EXPECT_EQ(caption(answers[2]), "Rabid Mongrel(60/60)") << answers[2];
    const json fight = stored();
    ASSERT_TRUE(fight.is_object()) << "the fight is still on";
    const int health = fight["health"].get<int>();
    EXPECT_LT(health, 60) << "four shots, at most 56 damage: one landed";

    ProcessResult second = Ashen({"--headless", "--data-dir", data.path().string()},
                                 R"({"op":"click","path":"StartScene/Languages/Russian"}
{"op":"tick","count":2}
{"op":"screen"}
{"op":"click","path":"MainScene/Periphery/Strip/OpenLog"}
{"op":"popups"}
{"op":"close"}
)");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    answers = Answers(second.out);
    ASSERT_EQ(answers.size(), 6u) << second.out;
    const std::string restored = "Бешеная дворняга(" + std::to_string(health) + "/60)";
    EXPECT_EQ(caption(answers[2]), restored);
    EXPECT_EQ(stored()["health"], health);
    // The message log, as a bot reads it: this run's one entry, the fight taken up again.
    ASSERT_EQ(answers[4]["popups"].size(), 1u) << answers[4];
    const json log = answers[4]["popups"][0];
    EXPECT_EQ(log["path"], "MainScene/MessageLog");
    EXPECT_EQ(log["plain"]["title"], "Все сообщения, новые сверху");
    // Stamped with the clock the first run stored, the fight's minutes included.
    const json clock = json::parse(SqliteStore::Open(data.path())->GetString("Hero"))["time"];
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "[%02d:%02d]", clock["y"].get<int>(), clock["z"].get<int>());
    EXPECT_EQ(log["plain"]["text"], std::string(stamp) +
                                        " На меня напал [Бешеная дворняга]. У него [" +
                                        std::to_string(health) + "] здоровья и [2-5] урона.");
    EXPECT_EQ(answers[5]["closed"], "MainScene/MessageLog");
}
