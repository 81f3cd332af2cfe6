/*
 * Runs the built game as a separate process, so the command line, the printed text and the exit
 * code are tested together. One test feeds it the real content and then a copy with one broken
 * file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/engine_services/temp_dir.h"

namespace {

// Runs the game's binary with --check-content on dir; the output and the exit code.
std::pair<std::string, int> CheckContent(const std::filesystem::path& dir) {
    std::string command =
        "'" + std::string(ASHEN_BINARY) + "' --check-content '" + dir.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    // Reads until the pipe is at its end, so the child is never left waiting on a full pipe when
    // pclose() waits for it.
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, read);
    int status = pclose(pipe);
    // A process that did not exit by itself, such as one ended by a signal, gives -1.
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(CheckCommandTest, TheBinaryChecksAFolderAndFailsOnAProblem) {
    auto [good, goodCode] = CheckContent(ASHEN_CONTENT_DIR);
    EXPECT_EQ(goodCode, 0);
    EXPECT_EQ(good, "content OK\n");

    TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(ASHEN_CONTENT_DIR))
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    // Opening truncates the copied file, and the temporary stream closes at the end of the
    // statement, before the binary reads it.
    std::ofstream(dir.path() / "stuff.json") << "{\"items\": 5}";
    auto [bad, badCode] = CheckContent(dir.path());
    EXPECT_NE(badCode, 0);
    EXPECT_NE(bad.find((dir.path() / "stuff.json").string() + ": items: must be an array"),
              std::string::npos)
        << bad;
}

}  // namespace
