/*
 * Runs one scripted session with a decoy opener first on PATH, then checks the mark the decoy
 * would leave and the seven answers, one per command.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine_services/temp_dir.h"
#include "process.h"

namespace {

namespace fs = std::filesystem;

// Automation never starts an outside program: the address is in the answer instead, even with
// an opener on PATH that would leave a mark. And `hero` waits for a hero to exist.
TEST(HeadlessOutside, TheLinkIsToldNotOpenedAndHeroWaitsForAHero) {
    TempDir dir;
    fs::path bin = dir.path() / "bin";
    fs::create_directory(bin);
    fs::path mark = dir.path() / "opened";
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\ntouch '" << mark.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The child inherits this PATH, and the first folder wins, so the decoy is found before a real
    // opener.
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    ProcessResult run = RunProcess(ASHEN_BINARY, {"--headless", "--memory-store"},
                                   R"({"op":"hero"}
{"op":"click","path":"StartScene/Link"}
{"op":"click","path":"StartScene/Languages/English"}
{"op":"hero"}
{"op":"type","path":"HeroScene/NameRow/Name","text":"Vera"}
{"op":"click","path":"HeroScene/Choices/Begin"}
{"op":"hero"}
)");
    setenv("PATH", path.c_str(), 1);
    // An opener started by the program could still be running after it exits; the wait gives its
    // mark time to appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(mark)) << "the opener ran";
    std::istringstream lines(run.out);
    std::vector<std::string> answers;
    for (std::string line; std::getline(lines, line);)
        answers.push_back(line);
    ASSERT_EQ(answers.size(), 7u) << run.out;
    EXPECT_EQ(answers[0], R"({"ok":false,"error":"there is no hero yet"})");
    EXPECT_NE(answers[1].find(R"("opened":["http)"), std::string::npos) << answers[1];
    // Choosing English alone makes no hero: answer 3 is refused like answer 0, and only after
    // Begin does answer 6 carry the typed name.
    EXPECT_EQ(answers[3], R"({"ok":false,"error":"there is no hero yet"})");
    EXPECT_NE(answers[6].find(R"("player_name":"Vera")"), std::string::npos) << answers[6];
}

}  // namespace
