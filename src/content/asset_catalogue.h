#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class ItemMain;
struct ItemTemplates;

// Every sound, music track and picture the game can ask for: the generator in tools/ makes
// them, the content check finds them. A name the rules play is written only in the table
// behind RuleSounds().
namespace content {

enum class AssetKind { Sound, Music, RadioLoop, ItemPicture, Portrait, LocationPicture, Map, Icon };

// A name the rules or the screens use, with who uses it (for the generator's notes and the
// check's messages).
struct NamedAsset {
    const char* name;
    AssetKind kind;
    const char* usedBy;
};

// The sounds, music tracks and radio loops the rules play by name.
const std::vector<NamedAsset>& RuleSounds();
// The pictures the screens show by a fixed name: the map and its icons (the portraits are
// the new-hero screen's own list).
const std::vector<NamedAsset>& ScreenPictures();

// The folder under the assets root where assets of a kind live ("GameSounds/Sounds" …); for
// item pictures the folder of the item's kind tag.
std::string FolderOf(AssetKind kind, const std::string& itemTypes = "");

struct NeededAsset {
    std::string path;  // under the assets root, without extension
    AssetKind kind = AssetKind::Sound;
    std::string name;                // the path's last segment
    std::string usedBy;              // "rules: …", "consumables.json: Бинт" …
    const ItemMain* item = nullptr;  // the template an item picture shows
    // The location a location picture shows, as its content has it; for the map, the map's
    // size ("width", "height") and every location in map order.
    nlohmann::ordered_json location;
    std::vector<nlohmann::ordered_json> locations;
};

// The whole list for the loaded items and the content folder they came from, each path once,
// in a fixed order.
std::vector<NeededAsset> NeededAssets(const std::filesystem::path& contentDir,
                                      const ItemTemplates& items);

}  // namespace content
