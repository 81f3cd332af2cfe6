/*
 * Checks that a whole save can move between a store and a file: import, export and the
 * command-line options for both. The import tests share a fixture that starts from a store holding
 * kOld and passes text through ReadImportFile and then ImportSave. Results are judged by the
 * store's full contents, the messages in err, the store's notice and the replaced copies left in
 * the data folder. ExportSave is given the folder instead of a store, so a test must close its own
 * store first, except where it checks the refusal of a held save.
 */
#include "app/save_transfer.h"

#include "app/options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/store/save_file.h"
#include "engine/store/sqlite_store.h"
#include "engine_services/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The two saves share only the Hero key, so an import that merged instead of replacing would leave
// Slot7 or commune behind. The number 12 among the strings checks that a value keeps its type.
// Comparisons with All() depend on order, and both lists are sorted by the bytes of their keys.
const std::vector<StoreEntry> kOld = {
    {"Hero", R"({"player_name":"Old","level":4})"}, {"Slot7", "an old item"}, {"commune", 12}};
const std::vector<StoreEntry> kNew = {{"Hero", R"({"player_name":"Vera","level":1})"},
                                      {"Herohead", "a helmet"},
                                      {"ЖурналСобытийenemy", R"({"health":11})"}};

// Gives the bytes unchanged, or an empty string when the file cannot be opened.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream closes within the statement, so a read right after it
// sees the whole text.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Directory order is unspecified, so a test expecting several copies should rely on their number,
// not their positions.
std::vector<fs::path> ReplacedCopies(const fs::path& dir) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with("store.db.replaced-"))
            copies.push_back(entry.path());
    }
    return copies;
}

// A data folder whose store holds `held`, and a file to import beside it.
class ImportTest : public ::testing::Test {
protected:
    void SetUp() override { Hold(kOld); }
    // The ASSERT macros need a function returning void. A fatal failure here, called from SetUp,
    // makes GoogleTest skip the test body.
    void Hold(const std::vector<StoreEntry>& held) {
        store = SqliteStore::Open(data.path());
        ASSERT_TRUE(store);
        ASSERT_TRUE(save_file::Replace(*store, held));
    }
    // Clears err first, so its messages belong to the latest import. A file that cannot be read
    // never reaches ImportSave.
    bool Import(const std::string& text, const ImportAsk& ask) {
        WriteFile(file, text);
        err.str("");
        std::optional<save_file::Read> read = ReadImportFile(file, err);
        return read && ImportSave(*store, data.path(), file, *read, ask, err);
    }

    // Order matters here: file is built from elsewhere, and store, declared after data, is
    // destroyed before the folder it lives in.
    TempDir data;
    TempDir elsewhere;
    fs::path file = elsewhere.path() / "hero.json";
    std::unique_ptr<SqliteStore> store;
    std::ostringstream err;
};

TEST_F(ImportTest, AFileThatCannotBeTakenChangesNothingAndSaysWhy) {
    const std::string whole = save_file::Write(kNew, "0.1.0");
    // Each pair is a piece of the expected message and the text that causes it. The second text is
    // the first 100 bytes of a good save, leaving its JSON unclosed; the third is well-formed and
    // wrong only in its version.
    const std::pair<const char*, std::string> refused[] = {
        {"not a saved game", "a letter to a friend"},
        {"cut short", whole.substr(0, 100)},
        {"format 7", R"({"format":"ashen-save","formatVersion":7,"values":{}})"},
    };
    for (const auto& [why, text] : refused) {
        // Agreement is given in advance, so the refusal can come only from the file.
        EXPECT_FALSE(Import(text, {.yes = true})) << why;
        EXPECT_NE(err.str().find(why), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("Nothing was changed"), std::string::npos) << err.str();
        EXPECT_EQ(store->All(), kOld) << why;
        EXPECT_TRUE(store->notice.empty()) << why;
    }
    EXPECT_FALSE(ReadImportFile(elsewhere.path() / "missing.json", err));
    EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();
    EXPECT_EQ(store->All(), kOld);
    EXPECT_TRUE(ReplacedCopies(data.path()).empty());
}

TEST_F(ImportTest, AHeroIsReplacedOnlyWhenThePlayerAgrees) {
    const std::string text = save_file::Write(kNew, "0.1.0");
    EXPECT_FALSE(Import(text, {})) << "nobody to ask, and no --yes";
    EXPECT_NE(err.str().find("--yes"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("\"Old\""), std::string::npos) << "names the hero it would replace";
    // A plain no, a bare Enter and the end of input all count as a refusal.
    for (const char* no : {"n\n", "\n", ""}) {
        std::istringstream answers(no);
        EXPECT_FALSE(Import(text, {.interactive = true, .answers = &answers})) << no;
        EXPECT_NE(err.str().find("Replace it with the hero \"Vera\"? "), std::string::npos)
            << err.str();
    }
    EXPECT_EQ(store->All(), kOld);
    EXPECT_TRUE(ReplacedCopies(data.path()).empty());

    std::istringstream yes("y\n");
    EXPECT_TRUE(Import(text, {.interactive = true, .answers = &yes})) << err.str();
    EXPECT_EQ(store->All(), kNew);
}

TEST_F(ImportTest, TheReplacedSaveIsKeptAsAFileThatImportsBack) {
    ASSERT_TRUE(Import(save_file::Write(kNew, "0.1.0"), {.yes = true})) << err.str();
    EXPECT_EQ(store->All(), kNew);
    std::vector<fs::path> copies = ReplacedCopies(data.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(save_file::Parse(ReadFile(copies[0])).entries, kOld);
    struct stat mode {};
    ASSERT_EQ(stat(copies[0].c_str(), &mode), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(mode.st_mode & 0777, 0600u);
    EXPECT_NE(store->notice.find("The save it replaced is kept as " + copies[0].string()),
              std::string::npos)
        << store->notice;
    // The notice carries its text in English and Russian together.
    EXPECT_NE(store->notice.find("Прежнее сохранение оставлено как"), std::string::npos);

    store->notice.clear();
    ASSERT_TRUE(Import(ReadFile(copies[0]), {.yes = true})) << err.str();
    EXPECT_EQ(store->All(), kOld) << "the copy brings the old hero back";
    // Importing the copy replaces kNew, which is kept as well. Two files show that the second copy
    // did not overwrite the first.
    EXPECT_EQ(ReplacedCopies(data.path()).size(), 2u) << "and the new one is kept in turn";
}

TEST_F(ImportTest, AnEmptySaveIsFilledWithoutAQuestionOrACopy) {
    // Empties the store that SetUp filled. With nothing to lose, the import goes ahead without
    // --yes or an answer.
    ASSERT_TRUE(save_file::Replace(*store, {}));
    ASSERT_TRUE(Import(save_file::Write(kNew, "0.1.0"), {})) << err.str();
    EXPECT_EQ(store->All(), kNew);
    EXPECT_TRUE(ReplacedCopies(data.path()).empty());
    EXPECT_NE(store->notice.find("The hero \"Vera\" was imported from " + file.string()),
              std::string::npos)
        << store->notice;
}

// Takes one folder through its states in order: no save, a store without a hero, a save held open,
// a free save, and finally a target file that already exists.
TEST(ExportSave, WritesTheWholeSaveAndRefusesWhatItCannotDo) {
    TempDir data;
    TempDir elsewhere;
    const fs::path file = elsewhere.path() / "hero.json";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ExportSave(data.path(), file, false, out, err), 1);
    EXPECT_NE(err.str().find("no saved game"), std::string::npos) << err.str();
    {
        auto store = SqliteStore::Open(data.path());
        save_file::Replace(*store, {{"showRate", "x"}});
    }
    EXPECT_EQ(ExportSave(data.path(), file, false, out, err), 1);
    EXPECT_NE(err.str().find("holds no hero"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(file));
    {
        // Kept open across the export on purpose; the closing brace frees the save for the export
        // that succeeds.
        auto store = SqliteStore::Open(data.path());
        save_file::Replace(*store, kNew);
        EXPECT_EQ(ExportSave(data.path(), file, false, out, err), 1) << "a game holds the save";
        EXPECT_NE(err.str().find("another copy of the game"), std::string::npos) << err.str();
    }
    ASSERT_EQ(ExportSave(data.path(), file, false, out, err), 0) << err.str();
    save_file::Read read = save_file::Parse(ReadFile(file));
    EXPECT_EQ(read.entries, kNew);
    EXPECT_EQ(read.gameVersion, ASHEN_VERSION);
    EXPECT_NE(out.str().find("\"Vera\""), std::string::npos) << out.str();

    // Any existing file is protected, not just a save: without the yes argument its contents stay
    // as they were, and with it they are replaced.
    WriteFile(file, "someone's notes");
    err.str("");
    EXPECT_EQ(ExportSave(data.path(), file, false, out, err), 1);
    EXPECT_NE(err.str().find("--yes"), std::string::npos) << err.str();
    EXPECT_EQ(ReadFile(file), "someone's notes");
    EXPECT_EQ(ExportSave(data.path(), file, true, out, err), 0);
    EXPECT_EQ(save_file::Parse(ReadFile(file)).entries, kNew);
}

TEST(TransferOptions, ExportAndImportTakeAFileAndOnlyWhatMakesSense) {
    auto parsed = ParseOptions({"--import", "a.json", "--yes", "--headless"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    EXPECT_EQ(std::get<Options>(parsed).importFile, fs::path("a.json"));
    EXPECT_TRUE(std::get<Options>(parsed).yes);
    // Each pair is a command line and a piece of the message it must give. A missing path and an
    // empty one are told apart.
    const std::pair<std::vector<std::string>, const char*> refused[] = {
        {{"--export"}, "--export needs FILE"},
        {{"--import", ""}, "--import needs a non-empty path"},
        {{"--export", "a", "--import", "b"}, "cannot be given together"},
        {{"--export", "a", "--memory-store"}, "--memory-store holds none"},
    };
    for (const auto& [arguments, why] : refused) {
        auto refusal = ParseOptions(arguments);
        // Must be fatal, since std::get throws when the variant holds the other type.
        ASSERT_TRUE(std::holds_alternative<UsageError>(refusal)) << why;
        EXPECT_NE(std::get<UsageError>(refusal).message.find(why), std::string::npos)
            << std::get<UsageError>(refusal).message;
    }
}

}  // namespace
