#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/content.h"

#include "tests/engine_services/temp_dir.h"

// A copy of the game's content folder that a case may break.
class ContentFolder {
public:
    ContentFolder() {
        for (const auto& entry : std::filesystem::directory_iterator(ASHEN_CONTENT_DIR))
            std::filesystem::copy_file(entry.path(), dir_.path() / entry.path().filename());
    }
    const std::filesystem::path& path() const { return dir_.path(); }
    nlohmann::ordered_json Read(const std::string& file) const {
        std::ifstream in(dir_.path() / file);
        return nlohmann::ordered_json::parse(in);
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(dir_.path() / file) << text;
    }
    void Edit(const std::string& file,
              const std::function<void(nlohmann::ordered_json&)>& edit) const {
        nlohmann::ordered_json json = Read(file);
        edit(json);
        Write(file, json.dump(2));
    }

private:
    TempDir dir_;
};

// Every problem loading the folder brings.
inline std::vector<std::string> Problems(const std::filesystem::path& dir) {
    std::vector<std::string> problems;
    content::Load(dir, problems);
    return problems;
}

// A way to break the content and the problem it must bring: the file and "member: what".
struct BrokenCase {
    const char* what;
    std::function<void(const ContentFolder&)> breakIt;
    std::string file;
    std::string expected;
};

// Breaks a fresh copy of the content for each case and looks for its problem.
inline void ExpectEachProblem(std::span<const BrokenCase> cases) {
    for (const BrokenCase& one : cases) {
        ContentFolder folder;
        one.breakIt(folder);
        std::vector<std::string> problems;
        content::Load(folder.path(), problems);
        std::string prefix = (folder.path() / one.file).string() + ": " + one.expected;
        bool found = false;
        std::string all;
        for (const auto& problem : problems) {
            found = found || problem.rfind(prefix, 0) == 0;
            all += "\n  " + problem;
        }
        EXPECT_TRUE(found) << one.what << ": wanted " << prefix << "\ngot:" << all;
    }
}
