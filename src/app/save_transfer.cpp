/*
 * Moves a save between the SQLite store in the data folder and a file of its own. Export opens the
 * store, reads its entries and writes them out as one text. Import takes two calls: ReadImportFile
 * reads and parses the file without touching a store, then ImportSave puts the result in place of
 * what the store holds. A lasting store's old entries are first written out through the same
 * WriteWhole as an export, and if that fails the store stays as it was.
 */
#include "app/save_transfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "engine/store/sqlite_store.h"

namespace fs = std::filesystem;

namespace {

// No save is this big; a bigger file is something else and is not read into memory.
constexpr std::uintmax_t kLargestSave = 64u << 20;

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// Written whole or not at all: a half-written file never stands under the name. Only the
// player can read it (mode 0600), as the store.
bool WriteWhole(const fs::path& file, const std::string& text, std::string& failure) {
    // The temporary file has to lie in the same folder, since rename can replace a name in one
    // step only within one file system.
    fs::path part = file;
    part += ".part";
    int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    // write may take only some of the bytes, so the loop goes on from where it stopped. A call
    // broken off by a signal is tried again; one that takes nothing counts as a failure.
    for (size_t written = 0; ok && written < text.size();) {
        ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<size_t>(n);
    }
    // The bytes must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    ok = ok && fsync(fd) == 0;
    // Taken before close, which can change errno; an error from close is told only if nothing
    // failed earlier.
    failure = ok ? "" : std::strerror(errno);
    if (fd >= 0 && close(fd) != 0 && ok) {
        ok = false;
        failure = std::strerror(errno);
    }
    if (ok && std::rename(part.c_str(), file.c_str()) != 0) {
        ok = false;
        failure = std::strerror(errno);
    }
    if (!ok) unlink(part.c_str());
    return ok;
}

bool ReadWhole(const fs::path& file, std::string& text, std::string& failure) {
    std::error_code error;
    // On Linux a folder can be opened as a stream and fails only on reading, so it is caught here
    // first.
    if (fs::is_directory(file, error)) {
        failure = "it is a folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        failure = std::strerror(errno);
        return false;
    }
    std::uintmax_t size = fs::file_size(file, error);
    if (!error && size > kLargestSave) {
        failure = "it is too big to be a saved game";
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A name beside the store that is not yet taken, for the save an import replaces.
fs::path ReplacedCopyName(const fs::path& dataDir) {
    std::string base =
        (dataDir / SqliteStore::kFileName).string() + ".replaced-" + AsideTimestamp();
    fs::path name = base + ".json";
    // Copies made under the same timestamp do not overwrite each other: the second gets "-1"
    // before ".json", the next "-2".
    for (int n = 1; fs::exists(name); ++n)
        name = base + "-" + std::to_string(n) + ".json";
    return name;
}

// "the hero "Vera"", or "a hero without a name".
std::string Hero(const std::string& heroName) {
    return heroName.empty() ? "a hero without a name" : "the hero \"" + heroName + "\"";
}

bool AgreesToReplace(const ImportAsk& ask, const std::string& heldHero, const std::string& newHero,
                     const fs::path& dataDir, std::ostream& err) {
    if (ask.yes) return true;
    // With nobody to answer, the import is refused and silence is not taken as a yes.
    if (!ask.interactive || !ask.answers) {
        err << "ashen: the save in " << Quoted(dataDir) << " holds " << Hero(heldHero)
            << "; run again with --yes to replace it (a copy of it is kept first). Nothing "
               "was changed.\n";
        return false;
    }
    err << "The save in " << Quoted(dataDir) << " holds " << Hero(heldHero) << ". Replace it with "
        << Hero(newHero) << "? A copy of the save it replaces is kept first. [y/N] " << std::flush;
    std::string answer;
    std::getline(*ask.answers, answer);
    // Anything else means no, even "Yes" or "y" with a space after it; so does the end of input,
    // which leaves the answer empty.
    if (answer == "y" || answer == "Y" || answer == "yes" || answer == "д" || answer == "да")
        return true;
    err << "ashen: nothing was changed.\n";
    return false;
}

}  // namespace

int ExportSave(const fs::path& dataDir, const fs::path& file, bool yes, std::ostream& out,
               std::ostream& err) {
    std::error_code error;
    // With an error code, exists gives false where it would otherwise throw, so a folder that
    // cannot be looked into is reported like a missing save.
    if (!fs::exists(dataDir / SqliteStore::kFileName, error)) {
        err << "ashen: there is no saved game in " << Quoted(dataDir) << " to export.\n";
        return 1;
    }
    if (fs::exists(file, error) && !yes) {
        err << "ashen: " << Quoted(file)
            << " already exists; run again with --yes to write over it.\n";
        return 1;
    }
    std::string failure;
    bool inUse = false;
    std::unique_ptr<SqliteStore> store = SqliteStore::Open(dataDir, &failure, &inUse);
    if (!store) {
        if (inUse)
            err << "ashen: the save in " << Quoted(dataDir)
                << " is open in another copy of the game; quit it, then export.\n";
        else
            err << "ashen: the save in " << Quoted(dataDir) << " cannot be read (" << failure
                << ").\n";
        return 1;
    }
    if (!store->notice.empty()) err << "ashen: " << store->notice << "\n";
    std::vector<StoreEntry> entries = store->All();
    // A store can hold entries but no hero; that is refused before the target file is touched.
    if (!store->HasKey(save_file::kHeroKey)) {
        err << "ashen: the save in " << Quoted(dataDir) << " holds no hero to export.\n";
        return 1;
    }
    if (!WriteWhole(file, save_file::Write(entries, ASHEN_VERSION), failure)) {
        err << "ashen: cannot write " << Quoted(file) << ": " << failure << "\n";
        return 1;
    }
    out << "Exported " << Hero(save_file::HeroName(entries)) << " to " << Quoted(file) << " (Ashen "
        << ASHEN_VERSION << ", save format " << save_file::kFormatVersion << ").\n";
    return 0;
}

std::optional<save_file::Read> ReadImportFile(const fs::path& file, std::ostream& err) {
    std::string text;
    std::string failure;
    if (!ReadWhole(file, text, failure)) {
        err << "ashen: cannot read " << Quoted(file) << ": " << failure
            << ". Nothing was changed.\n";
        return std::nullopt;
    }
    save_file::Read read = save_file::Parse(text);
    if (!read.Taken()) {
        err << "ashen: " << Quoted(file) << " cannot be imported. "
            << save_file::ProblemText(read, true) << " Nothing was changed.\n";
        return std::nullopt;
    }
    return read;
}

bool ImportSave(Store& store, const fs::path& dataDir, const fs::path& file,
                const save_file::Read& read, const ImportAsk& ask, std::ostream& err) {
    std::string failure;
    // It takes both to refuse: a store that is not lasting but has no notice still takes the
    // import, only without a copy of what it held.
    if (!store.notice.empty() && !store.Lasting()) {
        err << "ashen: nothing was imported: " << store.notice << "\n";
        return false;
    }
    std::string newHero = save_file::HeroName(read.entries);
    std::vector<StoreEntry> held = store.All();
    // The question is asked only when a hero would be replaced; other entries are still copied
    // below.
    if (store.HasKey(save_file::kHeroKey) &&
        !AgreesToReplace(ask, save_file::HeroName(held), newHero, dataDir, err))
        return false;
    std::string keptAs;
    if (!held.empty() && store.Lasting()) {
        fs::path copy = ReplacedCopyName(dataDir);
        if (!WriteWhole(copy, save_file::Write(held, ASHEN_VERSION), failure)) {
            err << "ashen: a copy of the save in " << Quoted(dataDir) << " cannot be kept ("
                << failure << "), so nothing was imported.\n";
            return false;
        }
        keptAs = copy.string();
    }
    // A failed write is not a refusal: err tells of it, the notice is still added and the result
    // is true.
    if (!save_file::Replace(store, read.entries)) {
        err << "ashen: the imported save could not be written yet; the game keeps trying"
            << (keptAs.empty() ? "" : ", and the save it replaces is kept as " + keptAs) << ".\n";
    }
    std::string notice = save_file::ImportedNotice(newHero, file.string(), keptAs);
    // Added after a blank line, so what the store already had to say is kept.
    store.notice += (store.notice.empty() ? "" : "\n\n") + notice;
    return true;
}
