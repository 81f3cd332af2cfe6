#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs the game headless on an in-memory store with the given command lines; its answers.
std::vector<std::string> RunHeadless(const std::vector<std::string>& commands) {
    std::string script;
    for (const auto& line : commands)
        script += "'" + line + "' ";
    std::string shell =
        "printf '%s\\n' " + script + "| '" + ASHEN_BINARY + "' --headless --memory-store";
    std::vector<std::string> answers;
    FILE* out = popen(shell.c_str(), "r");
    if (!out) return answers;
    std::string line;
    for (int c = fgetc(out); c != EOF; c = fgetc(out)) {
        if (c == '\n') {
            answers.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    pclose(out);
    return answers;
}

TEST(HeadlessFlowTest, PlayerChoosesEnglishAndReachesTheNewHeroScreen) {
    auto answers = RunHeadless({
        R"({"op":"tick","count":1})",
        R"({"op":"click","path":"StartScene/Languages/English"})",
        R"({"op":"tick","count":1})",
        R"({"op":"screen"})",
        R"({"op":"popups"})",
        R"({"op":"quit"})",
    });
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_NE(answers[0].find(R"("scene":"StartScene")"), std::string::npos) << answers[0];
    EXPECT_NE(answers[3].find(R"("scene":"HeroScene")"), std::string::npos) << answers[3];
    EXPECT_NE(answers[3].find(R"("text":"New hero")"), std::string::npos) << answers[3];
    EXPECT_NE(answers[4].find(R"("popups":[])"), std::string::npos) << answers[4];
}

}  // namespace
