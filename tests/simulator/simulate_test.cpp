/*
 * Runs the game's simulation mode as a separate process and judges it by its exit code, its two
 * output streams and the files it writes. Ashen runs one command line to its end, and Figures then
 * takes the JSON from the last line of output. The tests compare runs with each other, with a
 * changed content folder or with fixed error texts. Failures come with two exit codes: 2 for a
 * command line that cannot be used, 1 for a run that fails on its content or on a file it has to
 * write.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/content_folder.h"
#include "tests/engine_services/temp_dir.h"

using nlohmann::json;

namespace {

// The code stays -1 when the shell could not be started or did not exit normally; real exit codes
// run from 0 to 255, so the two cannot be confused.
struct Ran {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the game with `arguments` (each shell-quoted by the caller where it needs it).
Ran Ashen(const std::string& arguments) {
    // The pipe carries standard output only, so standard error goes to a file here. The folder has
    // to last until that file is read below.
    TempDir scratch;
    std::filesystem::path errFile = scratch.path() / "stderr";
    std::string command =
        "'" + std::string(ASHEN_BINARY) + "' " + arguments + " 2>'" + errFile.string() + "'";
    Ran ran;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return ran;
    // Read to the end before pclose, since closing the pipe early could cut off a game that is
    // still writing.
    for (int c = fgetc(out); c != EOF; c = fgetc(out))
        ran.out += static_cast<char>(c);
    int status = pclose(out);
    // pclose gives a wait status, not the code itself: an exit with 2 arrives as 512 on Linux, and
    // WEXITSTATUS takes the 2 out.
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose has waited for the game, so the text is complete.
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    ran.err = text.str();
    return ran;
}

// The JSON on the last line of the output.
json Figures(const Ran& ran) {
    // Trailing newlines go first, or the last line would be an empty one.
    std::string out = ran.out;
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    // With a single line rfind finds nothing, and npos + 1 wraps to 0, so the whole text is
    // parsed. Parsing does not throw here: bad JSON gives a discarded value, which fails the check
    // below with both streams printed.
    json figures = json::parse(out.substr(out.rfind('\n') + 1), nullptr, false);
    EXPECT_TRUE(figures.is_object()) << ran.out << ran.err;
    return figures;
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

TEST(Simulate, TheSameSeedPlaysTheSameLivesOnOneJobOrFour) {
    const std::string run = "--simulate 6 --seed 11 --max-turns 100 --json --jobs ";
    json one = Figures(Ashen(run + "1"));
    json four = Figures(Ashen(run + "4"));
    for (json* figures : {&one, &four}) {
        // These tell of the speed or repeat the --jobs value, so they may differ between the runs;
        // the rest has to match exactly.
        for (const char* timing :
             {"jobs", "turnsPerSecond", "turnsPerSecondPerCore", "turnsPerSecondInPlay"})
            figures->erase(timing);
    }
    EXPECT_EQ(one, four);
    EXPECT_EQ(one["lives"], 6);
    // No policy was asked for, so careful is the default. With one policy the figures stand at the
    // top level, not in a "policies" list.
    EXPECT_EQ(one["policy"], "careful");
}

// Both policies on the shipped content, with the files a designer reads.
TEST(Simulate, CarefulLivesLastAtLeastTwiceAsLongAsNaiveOnes) {
    // The fixed seed gives the same lives on each run, so the comparison of medians does not vary
    // by chance.
    TempDir out;
    Ran ran =
        Ashen("--simulate 16 --policy naive,careful --seed 3 --jobs 4 --json --csv " +
              Quoted(out.path() / "lives.csv") + " --svg " + Quoted(out.path() / "survival.svg"));
    ASSERT_EQ(ran.code, 0) << ran.err;
    json figures = Figures(ran);
    ASSERT_EQ(figures["policies"].size(), 2u);
    json naive = figures["policies"][0], careful = figures["policies"][1];
    EXPECT_EQ(naive["policy"], "naive");
    EXPECT_GE(careful["turns"]["median"].get<double>(), 2 * naive["turns"]["median"].get<double>())
        << ran.out;
    for (const char* member : {"turns", "days", "level", "roubles"})
        EXPECT_TRUE(careful[member].contains("median")) << member;
    EXPECT_GT(careful["turnsPerSecond"].get<double>(), 0);
    // The report in words shares standard output with the JSON, which comes after it.
    EXPECT_NE(ran.out.find("Policy careful: 16 lives"), std::string::npos) << ran.out;

    std::ifstream csv(out.path() / "lives.csv");
    std::vector<std::string> rows;
    for (std::string row; std::getline(csv, row);)
        rows.push_back(row);
    // Two policies of 16 lives and the header make 33 rows.
    ASSERT_EQ(rows.size(), 1u + 2 * 16) << "a header and one row per life";
    EXPECT_TRUE(rows[0].starts_with("policy,life,turns,")) << rows[0];
    // Rows follow the policies in the order asked for, and lives are numbered from 0.
    EXPECT_TRUE(rows[1].starts_with("naive,0,")) << rows[1];

    std::ifstream svgFile(out.path() / "survival.svg");
    std::string svg((std::istreambuf_iterator<char>(svgFile)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(svg.starts_with("<svg ")) << svg.substr(0, 80);
    EXPECT_NE(svg.find("naive (16 lives)"), std::string::npos);
    EXPECT_NE(svg.find("careful (16 lives)"), std::string::npos);
    // The closing tag shows that the file was written to its end.
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

// Fights come from the places' enemy chances and from the special events' choices.
TEST(Simulate, WithoutEnemiesNoLifeEndsInBattle) {
    ContentFolder content;
    // Both sources of fights have to go: with either one left, a life could still meet an enemy.
    content.Edit("locations.json", [](nlohmann::ordered_json& json) {
        for (auto& location : json["locations"])
            location["enemyChance"] = 0;
    });
    content.Edit("special_events.json", [](nlohmann::ordered_json& json) {
        for (auto& event : json["events"]) {
            // Erasing a member that is not there does nothing, so choices without an enemy need no
            // test.
            for (auto& choice : event["choices"])
                choice.erase("enemy");
        }
    });
    Ran ran = Ashen(
        "--simulate 8 --policy naive,careful --seed 5 --jobs 4 --max-turns 150 --json "
        "--content " +
        Quoted(content.path()));
    ASSERT_EQ(ran.code, 0) << ran.err;
    json figures = Figures(ran);
    for (const json& policy : figures["policies"]) {
        // A cause that ended no life is missing from the list, not present with a 0.
        EXPECT_FALSE(policy["causes"].contains("battle")) << policy.dump();
        EXPECT_EQ(policy["fights"]["lost"], 0) << policy.dump();
        EXPECT_EQ(policy["fights"]["won"], 0) << policy.dump();
    }
}

TEST(Simulate, ContentThatFailsTheCheckIsRefusedWithTheChecksOwnWords) {
    ContentFolder content;
    content.Edit("locations.json", [](nlohmann::ordered_json& json) {
        // A word where a number belongs, so the file is still valid JSON but fails the check.
        json["locations"][0]["enemyChance"] = "often";
    });
    Ran check = Ashen("--check-content " + Quoted(content.path()));
    ASSERT_NE(check.code, 0);
    size_t problem = check.out.find("locations.json");
    ASSERT_NE(problem, std::string::npos) << check.out;
    // Takes the message from the file name to the end of its line. Without a newline the length
    // comes out larger than what is left, and substr stops at the end of the text.
    std::string words = check.out.substr(problem, check.out.find('\n', problem) - problem);

    Ran simulate = Ashen("--simulate 3 --content " + Quoted(content.path()));
    // The check reports on standard output, while the simulation puts the same words on standard
    // error.
    EXPECT_EQ(simulate.code, 1);
    EXPECT_NE(simulate.err.find(words), std::string::npos) << words << "\n" << simulate.err;
    EXPECT_EQ(simulate.out, "") << "no life was played";
}

TEST(Simulate, BadValuesGetAClearError) {
    // The error is a part of the expected message, not the whole of it.
    struct Case {
        const char* arguments;
        const char* error;
    };
    // Covers values out of range, of the wrong kind or missing, and options that do not go
    // together.
    const Case cases[] = {
        {"--simulate 0", "--simulate needs a whole number from 1 to 1000000, not \"0\""},
        {"--simulate many", "--simulate needs a whole number from 1 to 1000000, not \"many\""},
        {"--simulate", "--simulate needs LIVES"},
        {"--simulate 5 --policy brave", "--policy needs naive, careful or naive,careful"},
        {"--simulate 5 --policy naive,", "--policy needs naive, careful or naive,careful"},
        {"--simulate 5 --jobs 0", "--jobs needs a whole number from 1 to 1024, not \"0\""},
        {"--simulate 5 --max-turns -3", "--max-turns needs a whole number"},
        {"--simulate 5 --max-days 1.5", "--max-days needs a whole number"},
        {"--simulate 5 --csv ''", "--csv needs a non-empty path"},
        {"--policy naive", "go with --simulate LIVES"},
        {"--json", "go with --simulate LIVES"},
        {"--simulate 5 --headless", "--simulate plays lives of its own"},
    };
    for (const Case& one : cases) {
        // The shell reads the arguments as they stand, so '' in the --csv case reaches the game as
        // an empty argument.
        Ran ran = Ashen(one.arguments);
        EXPECT_EQ(ran.code, 2) << one.arguments;
        EXPECT_NE(ran.err.find(one.error), std::string::npos) << one.arguments << "\n" << ran.err;
        EXPECT_EQ(ran.out, "") << one.arguments;
    }
    // This command line is in order and only the folder is missing, so the code is 1 and not 2.
    Ran unwritable = Ashen("--simulate 2 --svg /nonexistent-folder/plot.svg");
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("cannot write /nonexistent-folder/plot.svg"), std::string::npos)
        << unwritable.err;
}

}  // namespace
