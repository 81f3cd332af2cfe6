/*
 * Plays the game from outside, as a separate process that reads JSON commands on its standard
 * input and answers on its standard output. A test hands over its whole script at once and gets
 * the answers after the game has ended, so no command can depend on an earlier answer. The game
 * writes one line per command, which makes a command's index the index of its answer; the tests
 * check the count first and then look into single answers. They search for plain substrings, so a
 * piece of JSON also fixes the order and spacing of the members it spans.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the game headless with the given command lines (on an in-memory store unless told
// otherwise); its answers.
std::vector<std::string> RunHeadless(const std::vector<std::string>& commands,
                                     const std::string& storeOption = "--memory-store") {
    std::string script;
    // Single quotes carry the JSON's double quotes through the shell untouched, so a command must
    // hold no single quote itself.
    for (const auto& line : commands)
        script += "'" + line + "' ";
    // printf repeats its format for each argument, so two commands come out as two lines. The
    // shell sees \n, which printf turns into the line end. Standard error is dropped, so only
    // standard output counts as answers.
    std::string shell = "printf '%s\\n' " + script + "| '" + ASHEN_BINARY + "' --headless " +
                        storeOption + " 2>/dev/null";
    std::vector<std::string> answers;
    FILE* out = popen(shell.c_str(), "r");
    // An empty list fails the count check that the tests make before they index into the answers.
    if (!out) return answers;
    std::string line;
    for (int c = fgetc(out); c != EOF; c = fgetc(out)) {
        // A line becomes an answer once its newline arrives; text after the last newline is
        // dropped.
        if (c == '\n') {
            answers.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    // Waits for the shell to end, so the game is done with its store folder when the caller
    // removes it.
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
    // Answer 0 is the first tick, 3 the screen and 4 the popups after the language was chosen.
    ASSERT_EQ(answers.size(), 6u);
    EXPECT_NE(answers[0].find(R"("scene":"StartScene")"), std::string::npos) << answers[0];
    EXPECT_NE(answers[3].find(R"("scene":"HeroScene")"), std::string::npos) << answers[3];
    EXPECT_NE(answers[3].find(R"("text":"New hero")"), std::string::npos) << answers[3];
    EXPECT_NE(answers[4].find(R"("popups":[])"), std::string::npos) << answers[4];
}

TEST(HeadlessFlowTest, UnreadableSaveIsToldOnTheStartScreen) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("ashen-flow-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game starts.
    std::ofstream(dir / "store.db") << "this is not a saved game";

    // The folder option replaces the memory store, because the damaged file has to be found on
    // disk. Answers 1 and 3 are the popups before and after the close.
    auto answers = RunHeadless({R"({"op":"tick","count":1})", R"({"op":"popups"})",
                                R"({"op":"close"})", R"({"op":"popups"})", R"({"op":"quit"})"},
                               "--data-dir '" + dir.string() + "'");
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_NE(answers[1].find("The saved game could not be read"), std::string::npos) << answers[1];
    // No language has been chosen yet, so the title and the button carry both.
    EXPECT_NE(answers[1].find(R"("title":"Сохранение / Saved game")"), std::string::npos)
        << answers[1];
    EXPECT_NE(answers[1].find("Закрыть / Close"), std::string::npos) << "its button in both too";
    EXPECT_NE(answers[3].find(R"("popups":[])"), std::string::npos) << answers[3];
    fs::remove_all(dir);
}

// The map and the skills through the automation, as the docs list their paths.
TEST(HeadlessFlowTest, ABotOpensTheMapAndSpendsASkillPoint) {
    // No tick stands between the commands up to the skill point, so each has to find the screen
    // that the one before it led to.
    auto answers = RunHeadless({
        R"({"op":"click","path":"StartScene/Languages/English"})",
        R"({"op":"type","path":"HeroScene/NameRow/Name","text":"Vera"})",
        R"({"op":"click","path":"HeroScene/Choices/Begin"})",
        R"({"op":"click","path":"MainScene/Tabs/MapTab"})",
        R"({"op":"screen"})",
        R"({"op":"click","path":"MainScene/Map/Board/Location0/Actions/Info"})",
        R"({"op":"popups"})",
        R"({"op":"close"})",
        R"({"op":"click","path":"MainScene/Tabs/SkillsTab"})",
        R"({"op":"click","path":"MainScene/Skills/List/Strength/Plus"})",
        R"({"op":"tick"})",
        R"({"op":"hero"})",
        R"({"op":"quit"})",
    });
    ASSERT_EQ(answers.size(), 13u);
    const std::string& map = answers[4];
    EXPECT_NE(map.find(R"("path":"MainScene/Map/Board","kind":"board","active":true,"width":76)"),
              std::string::npos)
        << map;
    EXPECT_NE(map.find(R"("path":"MainScene/Map/Current/Name","kind":"label","active":true,)"
                       R"("text":"Otradnoye")"),
              std::string::npos)
        << map;
    // The search goes by prefix, so it would also catch Location10 and the like.
    EXPECT_EQ(map.find("MainScene/Map/Board/Location1"), std::string::npos)
        << "an unknown place is not on the map";
    EXPECT_EQ(map.find("MainScene/Inventory/Sort"), std::string::npos) << "the other tab is hidden";
    EXPECT_NE(answers[6].find(R"("title":"Otradnoye","text":"<color=lime>INHABITED LOCATION)"),
              std::string::npos)
        << answers[6];
    EXPECT_NE(answers[9].find(R"("ok":true)"), std::string::npos) << answers[9];
    // The spent point shows on both sides: strength is 1 and 4 points are left, with the maximum
    // health at 105.
    EXPECT_NE(answers[11].find(R"("maxHealth":105)"), std::string::npos) << answers[11];
    EXPECT_NE(answers[11].find(R"("points":4)"), std::string::npos) << answers[11];
    EXPECT_NE(answers[11].find(R"("strength":1)"), std::string::npos) << answers[11];
}

// The trader and the motel through the automation, as the docs list their paths.
TEST(HeadlessFlowTest, ABotOpensAnOfferAndSleepsAtTheMotel) {
    auto answers = RunHeadless({
        R"({"op":"click","path":"StartScene/Languages/English"})",
        R"({"op":"type","path":"HeroScene/NameRow/Name","text":"Vera"})",
        R"({"op":"click","path":"HeroScene/Choices/Begin"})",
        R"({"op":"click","path":"MainScene/Tabs/TownTab"})",
        R"({"op":"click","path":"MainScene/Town/Trader/Goods/Offers/Offer9/Open"})",
        R"({"op":"popups"})",
        R"({"op":"close"})",
        R"({"op":"click","path":"MainScene/Town/TownTabs/ServicesTab"})",
        R"({"op":"hold","path":"MainScene/Town/Services/List/Motel/Slider","ticks":60})",
        R"({"op":"popups"})",
        R"({"op":"hero"})",
        R"({"op":"quit"})",
    });
    ASSERT_EQ(answers.size(), 12u);
    // These are the commands that act, from the town tab (3) to the held motel bar (8); 5 is the
    // popup list, checked below.
    for (size_t i : {3u, 4u, 6u, 7u, 8u})
        EXPECT_NE(answers[i].find(R"("ok":true)"), std::string::npos) << answers[i];
    EXPECT_NE(answers[5].find(R"("path":"MainScene/TradeMessage")"), std::string::npos)
        << answers[5];
    // The raw literal ends at its first bracket followed by a quote, so the text sought is
    // "plain":"Buy(- with the minus right after the bracket.
    EXPECT_NE(answers[5].find(R"("plain":"Buy(-)"), std::string::npos) << answers[5];
    // Sixty held ticks are enough to finish the stay: its popup is up in answer 9, and answer 10
    // has the money and time after it.
    EXPECT_NE(answers[9].find(R"("title":"Cheerfulness")"), std::string::npos) << answers[9];
    EXPECT_NE(answers[10].find(R"("rubles":100)"), std::string::npos) << answers[10];
    EXPECT_NE(answers[10].find(R"("time":{"x":1.0,"y":21.0,"z":0.0})"), std::string::npos)
        << answers[10];
}

}  // namespace

TEST(HeadlessFlowTest, HoldToActBarsAreHeldNotSet) {
    // The path is spliced between raw literals: the first ends with the quote that opens the
    // value, the next begins with the one that closes it.
    const std::string bar = "MainScene/Journal/Explore/ExploreSlider";
    auto answers = RunHeadless({
        R"({"op":"click","path":"StartScene/Languages/English"})",
        R"({"op":"type","path":"HeroScene/NameRow/Name","text":"Vera"})",
        R"({"op":"click","path":"HeroScene/Choices/Begin"})",
        R"({"op":"tick","count":2})",
        R"({"op":"set","path":")" + bar + R"(","value":100})",
        R"({"op":"hold","path":")" + bar + R"(","ticks":50})",
        R"({"op":"quit"})",
    });
    ASSERT_EQ(answers.size(), 7u);
    EXPECT_NE(answers[4].find(R"("ok":false)"), std::string::npos) << answers[4];
    EXPECT_NE(answers[4].find("is a hold-to-act bar: hold it instead"), std::string::npos)
        << answers[4];
    EXPECT_NE(answers[5].find(R"("ok":true)"), std::string::npos) << answers[5];
    // Fifty held ticks fill the bar and run the turn, after which the bar stands at 0 again.
    EXPECT_NE(answers[5].find(R"("value":0)"), std::string::npos) << "the turn ran: " << answers[5];
}
