/*
 * Finds pictures and clips by extensionless path, in the content folder first and then in the
 * game's root. The roots, the search switch, the length reader and the pending requests are
 * process-wide state, held in function-local statics that the static methods share. A picture is
 * looked up at once, while a clip request only joins a queue, which PumpRequests resolves and
 * measures. Nothing here takes a lock, so calls belong on one thread.
 */
#include "engine/assets/assets.h"

#include "engine/assets/clip_length.h"

namespace fs = std::filesystem;

namespace {

// Built on first call, so it is ready even for code that runs during static initialisation.
fs::path& RootPath() {
    static fs::path root = fs::path(ASHEN_SOURCE_DIR) / "assets";
    return root;
}

fs::path& ContentRootPath() {
    static fs::path root;
    return root;
}

// Assets are named without their extension: root/path.<any ext>, or the bare name. Among
// several matches the first by name wins, so every run finds the same file.
std::optional<fs::path> FindUnder(const fs::path& root, const std::string& path) {
    fs::path wanted = root / path;
    std::optional<fs::path> best;
    std::error_code error;
    for (fs::directory_iterator it(wanted.parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& file = it->path();
        // Asked for "a.b", this takes both "a.b.png", by its stem, and a file named just "a.b".
        bool named = file.stem() == wanted.filename() || file.filename() == wanted.filename();
        // Directory order is unspecified, so the whole folder is scanned and the smallest path
        // kept; subfolders of that name do not count.
        if (named && it->is_regular_file(error) && (!best || file < *best)) best = file;
    }
    return best;
}

bool& FindingNone() {
    static bool none = false;
    return none;
}

// A content folder's own file first, so a mod can bring its pictures and sounds.
std::optional<fs::path> FindAsset(const std::string& path) {
    if (FindingNone()) return std::nullopt;
    if (!ContentRootPath().empty()) {
        if (auto own = FindUnder(ContentRootPath(), path)) return own;
    }
    return FindUnder(RootPath(), path);
}

Assets::LengthReader& Reader() {
    static Assets::LengthReader reader;
    return reader;
}

std::string LastSegment(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Assets::SetRoot(fs::path root) {
    RootPath() = std::move(root);
}

const fs::path& Assets::Root() {
    return RootPath();
}

// The earlier value is returned so that a caller can put it back when it is done.
bool Assets::FindNone(bool none) {
    bool before = FindingNone();
    FindingNone() = none;
    return before;
}

void Assets::SetContentRoot(fs::path root) {
    ContentRootPath() = std::move(root);
}

std::vector<fs::path> Assets::Roots() {
    if (ContentRootPath().empty()) return {RootPath()};
    return {ContentRootPath(), RootPath()};
}

Picture Assets::LoadPicture(const std::string& path) {
    Picture picture;
    picture.path = path;
    if (auto file = FindAsset(path)) {
        picture.found = true;
        picture.file = *file;
    }
    return picture;
}

std::vector<std::shared_ptr<ClipRequest>>& Assets::Pending() {
    static std::vector<std::shared_ptr<ClipRequest>> pending;
    return pending;
}

std::shared_ptr<ClipRequest> Assets::RequestClip(const std::string& path) {
    auto request = std::make_shared<ClipRequest>(path);
    Pending().push_back(request);
    return request;
}

void Assets::SetLengthReader(LengthReader reader) {
    Reader() = std::move(reader);
}

void Assets::PumpRequests() {
    std::vector<std::shared_ptr<ClipRequest>> due;
    // Taking the whole queue first leaves a request made during this loop for the next pump, and
    // keeps the vector being walked from growing.
    due.swap(Pending());
    for (auto& request : due) {
        if (auto file = FindAsset(request->path_)) {
            // An empty std::function tests false, which is how a null reader falls back to
            // ClipSeconds.
            double seconds = Reader() ? Reader()(*file) : ClipSeconds(*file);
            request->clip_ = AudioClip{request->path_, LastSegment(request->path_), *file, seconds};
        }
        // Set for a missing file too: the waiter stops waiting and sees a null Clip().
        request->done_ = true;
    }
}
