/*
 * Checks the log's two destinations: an optional file that lines are appended to, and a bounded
 * list of recent lines in memory. Both are static state shared by the tests, so a test that
 * depends on one being closed or empty arranges that first.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine_services/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogTest, WithoutAFileNothingIsWrittenAnywhere) {
    Log::CloseFile();
    TempDir dir;
    fs::path saved = fs::current_path();
    // Working from an empty folder makes a log file created under a relative name show up in the
    // is_empty check below. The old folder is restored before dir is destroyed.
    fs::current_path(dir.path());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Log::Write("sound: no such clip");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    fs::current_path(saved);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    ASSERT_FALSE(Log::Recent().empty());
    EXPECT_EQ(Log::Recent().back(), "sound: no such clip");
}

TEST(LogTest, OpenFileAppendsEveryLineUntilClosed) {
    TempDir dir;
    fs::path file = dir.path() / "ashen.log";
    // The temporary stream closes at the end of the statement, so the line is on disk before the
    // log opens the file.
    std::ofstream(file) << "earlier run\n";
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Write("first");
    Log::Write("второй");
    // Each line is on disk at once, so a crash keeps it.
    EXPECT_EQ(Contents(file), "earlier run\nfirst\nвторой\n");
    Log::CloseFile();
    Log::Write("after closing");
    EXPECT_EQ(Contents(file), "earlier run\nfirst\nвторой\n");
}

TEST(LogTest, AFileThatCannotBeOpenedIsRefused) {
    TempDir dir;
    EXPECT_FALSE(Log::OpenFile(dir.path()));                        // a folder
    EXPECT_FALSE(Log::OpenFile(dir.path() / "missing" / "a.log"));  // no such folder
    Log::Write("still fine");
    // The refused paths must leave nothing behind, not even the "missing" folder.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(LogTest, RecentKeepsTheLastLinesOnly) {
    Log::ClearRecent();
    for (int i = 0; i < 1000; ++i)
        Log::Write("line " + std::to_string(i));
    ASSERT_FALSE(Log::Recent().empty());
    // Relies on the limit being below 1000; if it is raised past that, the loop above has to write
    // more lines.
    EXPECT_LT(Log::Recent().size(), 1000u);
    EXPECT_EQ(Log::Recent().back(), "line 999");
    Log::ClearRecent();
    EXPECT_TRUE(Log::Recent().empty());
}

}  // namespace
