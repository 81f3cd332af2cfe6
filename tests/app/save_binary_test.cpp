#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"
#include "process.h"

namespace {

const char* const kMakeHero = R"({"op":"click","path":"StartScene/Languages/English"}
{"op":"type","path":"HeroScene/NameRow/Name","text":"Vera"}
{"op":"click","path":"HeroScene/Choices/Begin"}
{"op":"tick","count":5}
)";

TEST(SaveBinary, ASecondCopyOnTheSameFolderSaysSoAndKeepsNothing) {
    TempDir data;
    PipedProcess first(ASHEN_BINARY, {"--headless", "--data-dir", data.path().string()});
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.WriteLine(R"({"op":"screen"})"));
    ASSERT_TRUE(first.ReadLine(20)) << "the first copy holds the folder";

    ProcessResult second =
        RunProcess(ASHEN_BINARY, {"--headless", "--data-dir", data.path().string()}, kMakeHero);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(second.err.find("another copy of the game"), std::string::npos) << second.err;
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_FALSE(SqliteStore::Open(data.path())->HasKey("Hero")) << "the second kept nothing";
}

TEST(SaveBinary, ALastBatchThatCannotBeWrittenAtQuitIsReportedOnStderrAndInTheExitCode) {
    TempDir data;
    ASSERT_EQ(
        RunProcess(ASHEN_BINARY, {"--headless", "--data-dir", data.path().string()}, kMakeHero)
            .exitCode,
        0);
    // Another program holds the file's write lock for the whole run.
    sqlite3* other = nullptr;
    sqlite3_open((data.path() / SqliteStore::kFileName).c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ProcessResult run = RunProcess(ASHEN_BINARY, {"--headless", "--data-dir", data.path().string()},
                                   R"({"op":"click","path":"StartScene/Languages/English"}
{"op":"click","path":"MainScene/Tabs/SkillsTab"}
{"op":"click","path":"MainScene/Skills/List/Strength/Plus"}
{"op":"tick","count":3}
{"op":"popups"}
)");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("could not be saved"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("progress is not being kept"), std::string::npos) << run.out;
}

}  // namespace
