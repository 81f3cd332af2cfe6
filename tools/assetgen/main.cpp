// ashen_assetgen: makes every sound, music track and picture the game names, from the
// recipes here and the content folder, into an assets folder. Same input, same bytes. With
// --beside, only what that assets folder lacks is made: a mod's own pictures and sounds, made
// into the mod's folder, in front of the game's.
//
//   ashen_assetgen --content DIR --out DIR [--beside GAME_ASSETS]
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "content/asset_catalogue.h"
#include "content/content.h"
#include "engine/assets/assets.h"
#include "items/item_templates.h"
#include "tools/assetgen/music.h"
#include "tools/assetgen/pictures.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/vorbis_writer.h"

namespace fs = std::filesystem;
using content::AssetKind;

namespace {

// Low quality is plenty for these clips and keeps the folder small.
constexpr float kSoundQuality = 0.0f;
// The lowest setting on the Vorbis quality scale, used for the loops because they run far longer
// than a clip.
constexpr float kLoopQuality = -0.1f;

// Binary mode keeps line ends as they are, so the bytes do not differ between platforms. An
// existing file is replaced.
bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open also leaves the stream in a failed state, so this one test covers opening and
    // writing.
    return static_cast<bool>(out);
}

bool Make(const content::NeededAsset& asset, const fs::path& out, int serial) {
    // The path carries no extension; concat adds one at the end without replacing anything after a
    // dot in the name.
    fs::path file = out / asset.path;
    std::error_code error;
    // The error_code form does not throw, and the result of Make rests on the write that follows.
    fs::create_directories(file.parent_path(), error);
    switch (asset.kind) {
        case AssetKind::Sound:
            // A missing sound recipe is only noted, while a missing loop below fails the whole
            // run.
            if (!assetgen::HasSoundRecipe(asset.name))
                std::cerr << "note: no recipe for the sound \"" << asset.name << "\" ("
                          << asset.usedBy << "): a plain click stands in\n";
            return assetgen::WriteOggVorbis(file.concat(".ogg"), assetgen::MakeSound(asset.name),
                                            kSoundQuality, serial);
        case AssetKind::Music:
        case AssetKind::RadioLoop:
            if (!assetgen::HasLoopRecipe(asset.name)) {
                std::cerr << "error: no recipe for the loop \"" << asset.name << "\"\n";
                return false;
            }
            return assetgen::WriteOggVorbis(file.concat(".ogg"), assetgen::MakeLoop(asset.name),
                                            kLoopQuality, serial);
        // Every other kind is drawn as an SVG, including one newly added to the enum without a
        // case here.
        default:
            return WriteText(file.concat(".svg"), assetgen::DrawPicture(asset));
    }
}

}  // namespace

int main(int argc, char** argv) {
    fs::path contentDir, out, beside;
    bool understood = argc == 5 || argc == 7;
    for (int i = 1; understood && i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--content") == 0) {
            contentDir = argv[i + 1];
        } else if (std::strcmp(argv[i], "--out") == 0) {
            out = argv[i + 1];
        } else if (std::strcmp(argv[i], "--beside") == 0) {
            beside = argv[i + 1];
        } else {
            understood = false;
        }
    }
    if (!understood || contentDir.empty() || out.empty() || (argc == 7 && beside.empty())) {
        std::cerr << "usage: ashen_assetgen --content DIR --out DIR [--beside GAME_ASSETS]\n";
        return 2;
    }
    std::vector<std::string> problems;
    if (!content::Load(contentDir, problems)) {
        for (const std::string& problem : problems)
            std::cerr << problem << "\n";
        return 1;
    }
    std::vector<content::NeededAsset> assets =
        content::NeededAssets(contentDir, ItemTemplates::Current());
    // What the game's folder has already is played from there.
    if (!beside.empty()) {
        Assets::SetRoot(beside);
        std::erase_if(assets, [](const content::NeededAsset& asset) {
            return Assets::LoadPicture(asset.path).found;
        });
    }
    int serial = 1;
    for (const content::NeededAsset& asset : assets) {
        if (!Make(asset, out, serial++)) {
            std::cerr << "error: cannot make " << (out / asset.path).string() << "\n";
            return 1;
        }
    }
    std::cout << "made " << assets.size() << " assets in " << out.string() << "\n";
    return 0;
}
