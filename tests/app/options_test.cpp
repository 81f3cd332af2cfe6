/*
 * Checks how command line arguments turn into Options, or into a UsageError whose message tells
 * the user what was wrong. Parsed serves the tests of good command lines and turns a refusal into
 * a test failure, while the table of bad ones calls ParseOptions directly and looks for a piece of
 * each message. The last test holds the usage text to the same flags.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

// Gives the options of a command line that should be accepted. A refusal is reported with its
// message, and default options are returned so that the calling test can run on.
Options Parsed(const std::vector<std::string>& arguments) {
    auto parsed = ParseOptions(arguments);
    if (auto* refusal = std::get_if<UsageError>(&parsed)) {
        ADD_FAILURE() << refusal->message;
        return {};
    }
    return std::get<Options>(parsed);
}

TEST(Options, NoArgumentsMeanTheTerminalWithTheDefaultStore) {
    Options options = Parsed({});
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.memoryStore);
    EXPECT_TRUE(options.mouse);
    EXPECT_FALSE(options.dataDir);
    EXPECT_FALSE(options.contentDir);
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.checkContent);
}

TEST(Options, EveryFlagIsTaken) {
    // Values are given both as the next argument and after an equals sign, so both forms are
    // covered in one line.
    Options options =
        Parsed({"--headless", "--memory-store", "--no-mouse", "--data-dir", "/tmp/save",
                "--content=mods/red", "--seed", "18446744073709551615", "--log", "ashen.log"});
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.memoryStore);
    EXPECT_FALSE(options.mouse);
    EXPECT_EQ(options.dataDir, "/tmp/save");
    EXPECT_EQ(options.contentDir, "mods/red");
    // This is the largest 64-bit unsigned number, 2^64 - 1; one more, ending in 616, is among the
    // refused cases below.
    EXPECT_EQ(options.seed, 18446744073709551615u);
    EXPECT_EQ(options.logFile, "ashen.log");
    EXPECT_TRUE(Parsed({"--help"}).help);
    EXPECT_TRUE(Parsed({"--version"}).version);
    EXPECT_TRUE(Parsed({"-h"}).help);
    EXPECT_TRUE(Parsed({"-V"}).version);
    EXPECT_EQ(Parsed({"--seed=0"}).seed, 0u);
}

TEST(Options, CheckContentTakesAnOptionalFolder) {
    Options bare = Parsed({"--check-content"});
    EXPECT_TRUE(bare.checkContent);
    EXPECT_FALSE(bare.checkContentDir);

    Options withFolder = Parsed({"--check-content", "mods/red"});
    EXPECT_EQ(withFolder.checkContentDir, "mods/red");

    // The folder is optional, so an argument that is itself a flag must be left for the parser's
    // next step and keep its own value.
    Options followedByFlag = Parsed({"--check-content", "--content", "mods/blue"});
    EXPECT_TRUE(followedByFlag.checkContent);
    EXPECT_FALSE(followedByFlag.checkContentDir) << "the next flag is not its folder";
    EXPECT_EQ(followedByFlag.contentDir, "mods/blue");
}

// A bad command line and a piece of the message it must bring; a piece is enough, so "--seed needs
// a whole number" also matches the longer text with the range.
struct Refused {
    std::vector<std::string> arguments;
    std::string message;
};

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    // What follows a flag decides the reason: "--headless" after "--seed" means the value is
    // missing, while "-5" is taken as the value and refused as a number. An empty value after the
    // equals sign is refused as well, with a message about a path where one is expected.
    const Refused cases[] = {
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"--help=yes"}, "--help takes no value"},
        {{"save"}, "unexpected argument \"save\""},
        {{"--data-dir"}, "--data-dir needs DIR"},
        {{"--data-dir", "--headless"}, "--data-dir needs DIR"},
        {{"--data-dir="}, "--data-dir needs a non-empty path"},
        {{"--content"}, "--content needs DIR"},
        {{"--log"}, "--log needs FILE"},
        {{"--check-content="}, "--check-content needs a non-empty path"},
        {{"--seed"}, "--seed needs N"},
        {{"--seed", "-5"},
         "--seed needs a whole number from 0 to 18446744073709551615, not \"-5\""},
        {{"--seed", "--headless"}, "--seed needs N"},
        {{"--seed", "twelve"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--seed", "+5"}, "--seed needs a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--seed="}, "--seed needs a whole number"},
    };
    for (const Refused& bad : cases) {
        auto parsed = ParseOptions(bad.arguments);
        auto* refusal = std::get_if<UsageError>(&parsed);
        // The pointer is null when the line was accepted, so the test stops here before the
        // message is read.
        ASSERT_TRUE(refusal) << bad.arguments.front();
        EXPECT_NE(refusal->message.find(bad.message), std::string::npos)
            << bad.arguments.front() << " → " << refusal->message;
    }
}

TEST(Options, UsageNamesEveryFlag) {
    std::string usage = UsageText();
    // The flags are sought together with their value names, so a change to either in the usage
    // text has to be made here too.
    for (const char* flag :
         {"-h, --help", "-V, --version", "--headless", "--data-dir DIR", "--memory-store",
          "--content DIR", "--seed N", "--log FILE", "--no-mouse", "--check-content [DIR]"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
