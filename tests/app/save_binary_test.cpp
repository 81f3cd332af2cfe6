#include <gtest/gtest.h>

#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"
#include "process.h"

namespace {

const char* const kMakeHero = R"({"op":"click","path":"StartScene/Languages/English"}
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
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("could not be saved"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("progress is not being kept"), std::string::npos) << run.out;
}

}  // namespace
