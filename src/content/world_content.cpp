/*
 * Fills the world templates from enemies.json and locations.json. LoadEnemies has to run first, as
 * a location finds its enemies by name through the same world object, and LoadLocations stores the
 * map size before it checks any location against it. MakeEnemy and MakeLocation test the form of
 * an entry, build the object and then test how its values fit together, giving null if a problem
 * was added on the way. An entry that fails is left out while the walk goes on.
 */
#include "content/world_content.h"

#include <map>
#include <memory>
#include <optional>

#include "content/json_file.h"
#include "content/member_check.h"
#include "items/item_main.h"
#include "items/item_templates.h"
#include "world/enemy.h"
#include "world/location.h"
#include "world/world_templates.h"

namespace content {
namespace {
using json = nlohmann::ordered_json;

// Zero is refused, so both health and maxHealth are at least 1.
std::string Health(const json& value) {
    return IntIn(value, 1, 1000000);
}

const std::vector<Member> kEnemyMembers = {
    {"nameRus", Type::String, true, Name},       {"nameEng", Type::String, true, Name},
    {"health", Type::Int, false, Health},        {"maxHealth", Type::Int, true, Health},
    {"minDamage", Type::Int, true, NotNegative}, {"maxDamage", Type::Int, true, NotNegative},
    {"quality", Type::String, false, Quality},   {"loot", Type::List, true, nullptr},
};

// The map is known by heart: the hero's record has one entry per location.
constexpr size_t kLocationCount = 11;
constexpr int kLeastEnemiesWhereFought = 2;
constexpr int kLargestMap = 1000;

// At least 1, so that the map has some place on it: with a width of 1 the only x is 0.
std::string MapSide(const json& value) {
    return IntIn(value, 1, kLargestMap);
}

const std::vector<Member> kMapMembers = {
    {"width", Type::Int, true, MapSide},
    {"height", Type::Int, true, MapSide},
};

// Pairs a JSON member with the Location field it fills. A new chance needs a row in kChances and
// one in kLocationMembers; without the second, CheckMembers refuses it as unknown.
struct Chance {
    const char* member;
    int Location::*field;
};
const Chance kChances[] = {
    {"weaponDropChance", &Location::weaponDropChance},
    {"bodyDropChance", &Location::bodyDropChance},
    {"headDropChance", &Location::headDropChance},
    {"backpackDropChance", &Location::backpackDropChance},
    {"consumablesDropChance", &Location::consumablesDropChance},
    {"enemyChance", &Location::enemyChance},
};

// x and y have no rule because their limits depend on the map in the same file, which a rule
// cannot see; MakeLocation tests them. The entries of enemyList are likewise left to Resolve.
const std::vector<Member> kLocationMembers = {
    {"nameRus", Type::String, true, Name},
    {"nameEng", Type::String, true, Name},
    {"livingLocation", Type::Bool, false, nullptr},
    {"weaponDropChance", Type::Int, false, Percent},
    {"bodyDropChance", Type::Int, false, Percent},
    {"headDropChance", Type::Int, false, Percent},
    {"backpackDropChance", Type::Int, false, Percent},
    {"consumablesDropChance", Type::Int, false, Percent},
    {"radiation", Type::Int, false, NotNegative},
    {"enemyChance", Type::Int, false, Percent},
    {"enemyList", Type::List, false, nullptr},
    {"x", Type::Int, true, nullptr},
    {"y", Type::Int, true, nullptr},
};

// Each name of a list through find into handles, with a problem for each one that is not a
// string or that names nothing.
template <class T, class Find>
void Resolve(const std::filesystem::path& file, const std::string& at, const json& names,
             const char* what, Find find, std::vector<Ref<T>>& into,
             std::vector<std::string>& problems) {
    // Keeps the order of the list and adds a repeated name once for each time it appears. Entries
    // that fail are skipped, so into may end up shorter than names; the callers see that from the
    // grown problem list and drop the object.
    for (size_t i = 0; i < names.size(); ++i) {
        std::string where = at + "[" + std::to_string(i) + "]";
        if (!names[i].is_string()) {
            problems.push_back(Problem(file, where, "must be a string"));
            continue;
        }
        const std::string& nameRus = names[i].get_ref<const std::string&>();
        T* found = find(nameRus);
        if (!found) {
            problems.push_back(
                Problem(file, where, "no " + std::string(what) + " named \"" + nameRus + "\""));
            continue;
        }
        into.emplace_back(found);
    }
}

// The list member of a file that holds the whole content, or null with its problem.
const json* TopList(const std::filesystem::path& file, const json& text, const char* member,
                    std::vector<std::string>& problems) {
    // Tested before NonEmptyList, so a file that holds a bare array gets a problem about the file
    // and not about a missing member.
    if (!text.is_object()) {
        problems.push_back(
            Problem(file, "(file)", "must be an object with \"" + std::string(member) + "\""));
        return nullptr;
    }
    return NonEmptyList(file, text, "", member, problems);
}

std::unique_ptr<Enemy> MakeEnemy(const std::filesystem::path& file, const std::string& at,
                                 const json& entry, const ItemTemplates& items,
                                 std::vector<std::string>& problems) {
    size_t before = problems.size();
    CheckMembers(file, at, entry, {&kEnemyMembers}, problems);
    if (problems.size() != before) return nullptr;
    auto enemy = std::make_unique<Enemy>();
    enemy->FromJson(entry.dump());
    // Resolve only appends, so loot has to be empty before it runs; whatever FromJson left there
    // would otherwise stand beside the items found by name.
    enemy->loot.clear();
    enemy->name = enemy->nameRus;
    // Has to come before the comparison below. With maxHealth 80 and no health in the file, the
    // enemy gets 80; an explicit 90 is a problem.
    if (!entry.contains("health")) enemy->health = enemy->maxHealth;
    if (enemy->health > enemy->maxHealth)
        problems.push_back(Problem(file, at + ".health", "is above maxHealth"));
    if (enemy->minDamage > enemy->maxDamage)
        problems.push_back(Problem(file, at + ".maxDamage", "is below minDamage"));
    // Victory gives one of these: a fight needs at least one.
    const json& loot = entry["loot"];
    if (loot.empty()) problems.push_back(Problem(file, at + ".loot", "is empty"));
    Resolve(
        file, at + ".loot", loot, "item", [&](const std::string& n) { return items.Find(n); },
        enemy->loot, problems);
    if (problems.size() != before) return nullptr;
    return enemy;
}
std::unique_ptr<Location> MakeLocation(const std::filesystem::path& file, const std::string& at,
                                       const json& entry, const WorldTemplates& world,
                                       std::vector<std::string>& problems) {
    size_t before = problems.size();
    CheckMembers(file, at, entry, {&kLocationMembers}, problems);
    // Stops here so that the [] reads below find their members present and of the right type.
    if (problems.size() != before) return nullptr;
    auto location = std::make_unique<Location>();
    location->nameRus = entry["nameRus"];
    location->nameEng = entry["nameEng"];
    location->name = location->nameRus;
    location->livingLocation = entry.value("livingLocation", false);
    // A chance left out of the file becomes 0, and an enemyChance of 0 also frees the location
    // from needing enemies further down.
    for (const Chance& chance : kChances)
        (*location).*chance.field = entry.value(chance.member, 0);
    location->radiation = entry.value("radiation", 0);
    location->x = entry["x"];
    location->y = entry["y"];
    // Coordinates count from 0: on a map 10 wide, x 9 passes and 10 gives "10 is off the map,
    // 0..9". The limits come from world, so its map size must be set before this function is
    // called.
    auto onMap = [&](const char* axis, int value, int size) {
        if (value >= 0 && value < size) return;
        problems.push_back(
            Problem(file, at + "." + axis,
                    std::to_string(value) + " is off the map, 0.." + std::to_string(size - 1)));
    };
    onMap("x", location->x, world.mapWidth);
    onMap("y", location->y, world.mapHeight);
    const json enemies = entry.value("enemyList", json::array());
    Resolve(
        file, at + ".enemyList", enemies, "enemy",
        [&](const std::string& n) { return world.FindEnemy(n); }, location->enemyList, problems);
    // A fight picks one of the list; a place worth fighting in has a choice.
    if (location->enemyChance > 0 && enemies.size() < kLeastEnemiesWhereFought) {
        problems.push_back(Problem(file, at + ".enemyList",
                                   "has " + std::to_string(enemies.size()) +
                                       " enemies; a location with a positive enemyChance needs "
                                       "at least " +
                                       std::to_string(kLeastEnemiesWhereFought)));
    }
    if (problems.size() != before) return nullptr;
    return location;
}
}  // namespace

void LoadEnemies(const std::filesystem::path& dir, const ItemTemplates& items,
                 WorldTemplates& world, std::vector<std::string>& problems) {
    std::filesystem::path file = dir / "enemies.json";
    std::optional<json> text = ReadJsonFile(file, problems);
    if (!text) return;
    const json* enemies = TopList(file, *text, "enemies", problems);
    if (!enemies) return;
    std::map<std::string, std::string> seen;
    for (size_t i = 0; i < enemies->size(); ++i) {
        std::string at = "enemies[" + std::to_string(i) + "]";
        std::unique_ptr<Enemy> enemy = MakeEnemy(file, at, (*enemies)[i], items, problems);
        if (!enemy) continue;
        // An earlier entry stays in place, so a repeated name is reported against the first enemy
        // that loaded with it. An enemy that failed in MakeEnemy is not in the map and blocks no
        // name.
        auto [first, fresh] = seen.emplace(enemy->nameRus, at);
        if (!fresh) {
            problems.push_back(
                Problem(file, at + ".nameRus",
                        "\"" + enemy->nameRus + "\" is already the name of " + first->second));
            continue;
        }
        world.enemies.push_back(std::move(enemy));
    }
}

void LoadLocations(const std::filesystem::path& dir, WorldTemplates& world,
                   std::vector<std::string>& problems) {
    std::filesystem::path file = dir / "locations.json";
    std::optional<json> text = ReadJsonFile(file, problems);
    if (!text) return;
    const json* locations = TopList(file, *text, "locations", problems);
    if (!locations) return;
    auto map = text->find("map");
    if (map == text->end()) {
        problems.push_back(Problem(file, "map", "missing"));
        return;
    }
    // Without a usable map no coordinate can be judged, so a fault here ends the load instead of
    // giving the locations false problems.
    if (!CheckMembers(file, "map", *map, {&kMapMembers}, problems)) return;
    world.mapWidth = (*map)["width"];
    world.mapHeight = (*map)["height"];
    for (const auto& [key, value] : text->items()) {
        if (key != "map" && key != "locations")
            problems.push_back(Problem(file, key, "unknown member"));
    }
    // Noted without returning, so the locations are still checked one by one.
    if (locations->size() != kLocationCount) {
        problems.push_back(Problem(file, "locations",
                                   "has " + std::to_string(locations->size()) +
                                       " locations; the world has exactly " +
                                       std::to_string(kLocationCount)));
    }
    std::map<std::string, std::string> seen;
    for (size_t i = 0; i < locations->size(); ++i) {
        std::string at = "locations[" + std::to_string(i) + "]";
        std::unique_ptr<Location> location =
            MakeLocation(file, at, (*locations)[i], world, problems);
        if (!location) continue;
        auto [first, fresh] = seen.emplace(location->nameRus, at);
        if (!fresh) {
            problems.push_back(
                Problem(file, at + ".nameRus",
                        "\"" + location->nameRus + "\" is already the name of " + first->second));
            continue;
        }
        // A new hero starts at the first place, and people must live there.
        if (i == 0 && !location->livingLocation) {
            problems.push_back(
                Problem(file, at + ".livingLocation", "must be true: a new hero starts here"));
        }
        // A first location that fails the test above is still added; only its problem tells the
        // caller that the world is not complete.
        world.locations.push_back(std::move(location));
    }
}

}  // namespace content
