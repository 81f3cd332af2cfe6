/*
 * Checks that OpenUrl hands an address unchanged to an external opener program and reports when
 * that program cannot be started. The fixture puts a shell script named xdg-open first on PATH; it
 * records its arguments in a file, which the tests wait for and compare. PATH and the chosen
 * opener are process-wide, so TearDown restores both.
 */
#include "engine/platform/open_url.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/log.h"
#include "engine_services/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A stand-in opener: writes its argument count, then each argument on its own line.
class FakeOpener : public testing::Test {
protected:
    void SetUp() override {
        record = dir.path() / "argv.txt";
        fs::path bin = dir.path() / "bin";
        fs::create_directory(bin);
        script = bin / "xdg-open";
        // The script writes to a .tmp file and then renames it, so the record appears complete and
        // WaitForRecord never reads half of it. /bin/mv is spelled out because a test may run the
        // script with a PATH that leads nowhere.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "printf '%s\\n' \"$#\" \"$@\" > '" << record.string()
                              << ".tmp'\n/bin/mv '" << record.string() << ".tmp' '"
                              << record.string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        // Copied into a string because setenv may invalidate the pointer getenv returned.
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        SetUrlOpener("xdg-open");
    }

    // The opener runs on its own; wait for its record to appear.
    std::string WaitForRecord() {
        // Gives up after about ten seconds. The result is then an empty string, so a failed start
        // ends as a failed comparison and not as a hang.
        for (int i = 0; i < 1000 && !fs::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempDir dir;
    fs::path record;
    fs::path script;
    std::string savedPath;
};

TEST_F(FakeOpener, TheAddressIsOneArgumentAndNothingInItRuns) {
    std::string pwned = (dir.path() / "pwned").string();
    // The second address is full of shell syntax that would create the pwned file if a shell ever
    // read it.
    std::vector<std::string> addresses = {
        "https://example.org/ashen?id=1&lang=ru",
        "https://example.org/a b; touch " + pwned + "; $(touch " + pwned + ") `touch " + pwned +
            "` \"quoted\" 'single' | > " + pwned,
    };
    for (const auto& address : addresses) {
        // Without this the wait would end at once on the previous address's record.
        fs::remove(record);
        ASSERT_TRUE(OpenUrl(address)) << address;
        // The leading 1 is the argument count; an address split at its spaces would give a higher
        // one.
        EXPECT_EQ(WaitForRecord(), "1\n" + address + "\n");
        EXPECT_FALSE(fs::exists(pwned)) << address;
    }
}

TEST_F(FakeOpener, AnOpenerGivenByPathIsUsed) {
    SetUrlOpener(script.string());
    // With the fake's folder off PATH, only the full path can find the script.
    setenv("PATH", "/nonexistent", 1);
    ASSERT_TRUE(OpenUrl("https://example.org/"));
    EXPECT_EQ(WaitForRecord(), "1\nhttps://example.org/\n");
}

TEST_F(FakeOpener, AMissingOpenerIsReportedNotFatal) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    std::vector<Case> cases = {
        {"not on PATH", [] { setenv("PATH", "/nonexistent", 1); }},
        {"no such file", [] { SetUrlOpener("/nonexistent/opener"); }},
        {"not executable", [this] { fs::permissions(script, fs::perms::owner_read); }},
    };
    for (const auto& c : cases) {
        c.arrange();
        // Makes sure the "cannot start" line found below comes from this call.
        Log::ClearRecent();
        EXPECT_FALSE(OpenUrl("https://example.org/")) << c.name;
        ASSERT_FALSE(Log::Recent().empty()) << c.name;
        EXPECT_NE(Log::Recent().back().find("cannot start"), std::string::npos) << c.name;
    }
    EXPECT_FALSE(fs::exists(record));
}

}  // namespace
