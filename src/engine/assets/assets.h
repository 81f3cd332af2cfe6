#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A picture by the path it was asked for (e.g. "Image/Оружие/Нож"); a missing one keeps
// found false and front ends draw their fallback.
struct Picture {
    std::string path;
    bool found = false;
    std::filesystem::path file;  // the file found, any extension

    bool operator==(const Picture& other) const {
        return path == other.path && found == other.found && file.native() == other.file.native();
    }
};

struct AudioClip {
    std::string path;
    std::string name;  // the last path segment
    std::filesystem::path file;
    double length = 0;  // seconds; 0 when the file's format does not tell
};

// An audio clip being loaded. Finished by a later Assets::PumpRequests, never at once.
class ClipRequest {
public:
    explicit ClipRequest(std::string path) : path_(std::move(path)) {}
    bool Done() const { return done_; }
    const AudioClip* Clip() const { return clip_ ? &*clip_ : nullptr; }  // null if not found

private:
    friend class Assets;
    std::string path_;
    bool done_ = false;
    std::optional<AudioClip> clip_;
};

class Assets {
public:
    static void SetRoot(std::filesystem::path root);  // default: the source tree's assets/
    static const std::filesystem::path& Root();
    // A content folder's own assets, looked in before the game's root; empty for none.
    static void SetContentRoot(std::filesystem::path root);
    // Where an asset is looked for, in order: the content folder's own assets (when set),
    // then the game's root.
    static std::vector<std::filesystem::path> Roots();
    // While set, every picture and clip is missing at once, with no search of a folder: for
    // a front end that shows and plays nothing. Returns what was set before.
    static bool FindNone(bool none);
    static Picture LoadPicture(const std::string& path);
    static std::shared_ptr<ClipRequest> RequestClip(const std::string& path);
    // Once per frame, before the game's own work of that frame, so that a request made in a
    // frame finishes in a later one.
    static void PumpRequests();

    // How a found clip's length is read. By default from its header or its decoder (WAV, Ogg
    // Vorbis: ClipSeconds); an audio backend that decodes more formats sets its own while it
    // is open, and null puts the default back.
    using LengthReader = std::function<double(const std::filesystem::path&)>;
    static void SetLengthReader(LengthReader reader);

private:
    static std::vector<std::shared_ptr<ClipRequest>>& Pending();
};
