/*
 * Lists the picture and sound files the game needs, each with its path, its kind and a note of
 * what uses it. NeededAssets gathers them in one Collector from the fixed rule sounds, the item
 * templates, the hero portraits, the fixed screen pictures and the locations file. A path is
 * listed once, so the order of the steps matters: the first user to name it gives the note.
 * FolderOf turns a kind and an item type into the folder, and the map picture is completed last.
 */
#include "content/asset_catalogue.h"

#include <set>

#include "engine/json/parse_json.h"
#include "engine/platform/file_text.h"
#include "hero/professions.h"
#include "items/consumables.h"
#include "items/item_main.h"
#include "items/item_templates.h"

namespace content {
namespace {
using json = nlohmann::ordered_json;

// The sound manager's folders (mainFolder, soundFolder, musicFolder) and the item classes'
// picture folders; tests hold the game to them.
struct KindFolder {
    AssetKind kind;
    // Matched whole against an item's types; "" for the kinds that keep everything in one folder.
    const char* types;
    const char* folder;
};

const KindFolder kFolders[] = {
    {AssetKind::Sound, "", "GameSounds/Sounds"},
    {AssetKind::Music, "", "GameSounds/Music"},
    {AssetKind::RadioLoop, "", "GameSounds/Radio"},
    {AssetKind::ItemPicture, "wepn", "Image/Оружие"},
    {AssetKind::ItemPicture, "head", "Image/Шлем"},
    {AssetKind::ItemPicture, "body", "Image/Броня"},
    {AssetKind::ItemPicture, "bag", "Image/Рюкзаки"},
    {AssetKind::ItemPicture, "stuff", "Image/Стафф"},
    {AssetKind::ItemPicture, "cons", "Image/Расходники"},
    {AssetKind::Portrait, "", "Image/Персонажи"},
    {AssetKind::LocationPicture, "", "Image/Локации"},
    {AssetKind::Map, "", "Image/Интерфейс"},
    {AssetKind::Icon, "", "Image/Интерфейс"},
};

// The kind picks the folder, and the name is added to it without an extension: "Гитара" becomes
// GameSounds/Sounds/Гитара. The text at the end goes into usedBy after "rules: ".
const std::vector<NamedAsset> kRuleSounds = {
    {"Фоновая", AssetKind::Music, "journal start; end of a battle"},
    {"ДляБоя", AssetKind::Music, "start or restore of a battle"},
    {"Загрузка", AssetKind::Sound, "start screen"},
    {"Кардиограф0", AssetKind::Sound, "health from 11 to 19"},
    {"Урчание", AssetKind::Sound, "hunger warning"},
    {"Глотание", AssetKind::Sound, "thirst warning"},
    {"Радиация", AssetKind::Sound, "radiation taken"},
    {"РадОпасность", AssetKind::Sound, "radiation sickness"},
    {"Кукушка", AssetKind::Sound, "clock at noon"},
    {"Гитара", AssetKind::Sound, "level up"},
    {"ДлиннаяМолния", AssetKind::Sound, "putting on a backpack or body armour"},
    {"Дыхание", AssetKind::Sound, "putting on a helmet"},
    {"Перезарядка", AssetKind::Sound, "taking a weapon in hand"},
    {"Кнопка1", AssetKind::Sound, "a consumable with no sound of its own"},
    {"Крафт", AssetKind::Sound, "repair, crafting, workbench upgrade"},
    {"Разобрал", AssetKind::Sound, "dismantling"},
    {"Монетки", AssetKind::Sound, "exploration turn"},
    {"НашелОружие", AssetKind::Sound, "equipment found"},
    {"НашелРасходник", AssetKind::Sound, "consumable or material found"},
    {"Выстрелы", AssetKind::Sound, "battle: attack"},
    {"Отдышка", AssetKind::Sound, "battle: rest"},
    {"Граната", AssetKind::Sound, "battle: grenade"},
    {"Убежал", AssetKind::Sound, "battle: escape"},
    {"Победил", AssetKind::Sound, "battle: victory"},
    {"Дверь", AssetKind::Sound, "lock-breaking: a pin fails"},
    {"Взломал", AssetKind::Sound, "lock-breaking: the box opens"},
    {"Храп", AssetKind::Sound, "settlement: motel"},
    {"Бокалы", AssetKind::Sound, "settlement: bar"},
    {"Таблетки", AssetKind::Sound, "settlement: infirmary"},
    {"Кости", AssetKind::Sound, "settlement: cards"},
    {"Покупка", AssetKind::Sound, "buying and selling"},
    {"Сообщение", AssetKind::Sound, "every standard popup"},
    {"Кнопка0", AssetKind::Sound, "switching tabs"},
    {"Вятское", AssetKind::RadioLoop, "radio: the station at 97"},
    {"Союз", AssetKind::RadioLoop, "radio: the station at 102"},
    {"РосПустошь", AssetKind::RadioLoop, "radio: the station at 104"},
    {"Помехи", AssetKind::RadioLoop, "radio: static between stations"},
};

// "Радиация" is also the name of a rule sound; the folders differ, so Collector keeps both.
const std::vector<NamedAsset> kScreenPictures = {
    {"Карта", AssetKind::Map, "map screen: the map"},
    {"Радиация", AssetKind::Icon, "map screen: radiation above 2"},
    {"Комитет", AssetKind::Icon, "map screen: the Red Committee leads"},
    {"Консигнация", AssetKind::Icon, "map screen: the Consignment leads"},
    {"Коммуна", AssetKind::Icon, "map screen: the Commune leads"},
};

// Locations as content/locations.json lists them, in map order, and the map they lie on;
// none without the file.
std::vector<json> ReadLocations(const std::filesystem::path& contentDir, json& map) {
    std::optional<std::string> text = ReadFileText(contentDir / "locations.json");
    if (!text) return {};
    json tree = ParseJson(*text);
    if (!tree.is_object() || !tree.contains("locations") || !tree["locations"].is_array())
        return {};
    // Without a map in the file the caller's value stays as it was, which for NeededAssets is
    // null.
    if (tree.contains("map")) map = tree["map"];
    std::vector<json> locations;
    for (const json& location : tree["locations"]) {
        // An entry that is no object gets end() and is skipped like one without a name. What is
        // returned therefore has a string nameRus that passed NameStaysInFolder, and NeededAssets
        // relies on this when it reads the field without a check.
        auto name = location.is_object() ? location.find("nameRus") : location.end();
        if (name != location.end() && name->is_string() &&
            NameStaysInFolder(name->get_ref<const std::string&>()))
            locations.push_back(location);
    }
    return locations;
}

class Collector {
public:
    std::vector<NeededAsset> assets;

    // Gives null for a path already listed. The pointer leads into assets, which may move its
    // elements when it grows, so it must be used before the next Add.
    NeededAsset* Add(AssetKind kind, const std::string& folder, const std::string& name,
                     std::string usedBy) {
        std::string path = folder + "/" + name;
        // The kind is not part of the key: Map and Icon share a folder, so the same name under
        // both would be listed once, with the kind that came first.
        if (!seen_.insert(path).second) return nullptr;
        NeededAsset& asset = assets.emplace_back();
        asset.path = std::move(path);
        asset.kind = kind;
        asset.name = name;
        asset.usedBy = std::move(usedBy);
        return &asset;
    }

private:
    std::set<std::string> seen_;
};

// Serves only the usedBy text; a type not named here falls to consumables.json together with
// "cons".
const char* FileOfKind(const std::string& types) {
    if (types == "wepn") return "weapons.json";
    if (types == "head") return "helmets.json";
    if (types == "body") return "body_armour.json";
    if (types == "bag") return "backpacks.json";
    if (types == "stuff") return "stuff.json";
    return "consumables.json";
}

}  // namespace

const std::vector<NamedAsset>& RuleSounds() {
    return kRuleSounds;
}

const std::vector<NamedAsset>& ScreenPictures() {
    return kScreenPictures;
}

std::string FolderOf(AssetKind kind, const std::string& itemTypes) {
    for (const KindFolder& folder : kFolders) {
        if (folder.kind == kind && folder.types == itemTypes) return folder.folder;
    }
    // No row fits, as when an item picture is asked for without its type.
    return {};
}

std::vector<NeededAsset> NeededAssets(const std::filesystem::path& contentDir,
                                      const ItemTemplates& items) {
    Collector collector;
    // These go first, so a consumable that plays one of them adds no second entry and the rule's
    // note stays.
    for (const NamedAsset& sound : kRuleSounds)
        collector.Add(sound.kind, FolderOf(sound.kind), sound.name,
                      std::string("rules: ") + sound.usedBy);
    for (const auto* list : {&items.weapons, &items.head, &items.body, &items.backpack,
                             &items.stuff, &items.consumables}) {
        for (const auto& item : *list) {
            // The cast gives null for items that are not consumables, which bring no sound here.
            // The name comes from the item's data, so one that NameStaysInFolder turns down is
            // left out.
            if (auto* consumable = dynamic_cast<const Consumables*>(item.get());
                consumable && !consumable->audioName.empty() &&
                NameStaysInFolder(consumable->audioName))
                collector.Add(AssetKind::Sound, FolderOf(AssetKind::Sound), consumable->audioName,
                              "consumables.json: audioName of " + item->nameRus);
            // Items of one type with the same name share a picture, and the entry points to the
            // first of them. The item still belongs to the templates, so they must outlive the
            // returned list.
            if (NeededAsset* picture = collector.Add(
                    AssetKind::ItemPicture, FolderOf(AssetKind::ItemPicture, item->types),
                    item->nameRus, std::string(FileOfKind(item->types)) + ": " + item->nameRus))
                picture->item = item.get();
        }
    }
    for (std::string_view portrait : Portraits())
        collector.Add(AssetKind::Portrait, FolderOf(AssetKind::Portrait), std::string(portrait),
                      "screens: a new hero's portrait");
    for (const NamedAsset& picture : kScreenPictures)
        collector.Add(picture.kind, FolderOf(picture.kind), picture.name,
                      std::string("screens: ") + picture.usedBy);
    json map;
    std::vector<json> locations = ReadLocations(contentDir, map);
    for (const json& location : locations) {
        const std::string& name = location["nameRus"].get_ref<const std::string&>();
        // Locations with the same name share one entry, which holds the data of the first.
        if (NeededAsset* picture =
                collector.Add(AssetKind::LocationPicture, FolderOf(AssetKind::LocationPicture),
                              name, "locations.json: " + name))
            picture->location = location;
    }
    // A pass of its own, because the map picture was added before the locations were read. It gets
    // the full list, including locations that share a picture.
    for (NeededAsset& asset : collector.assets) {
        if (asset.kind != AssetKind::Map) continue;
        asset.location = map;
        asset.locations = locations;
    }
    return collector.assets;
}

}  // namespace content
