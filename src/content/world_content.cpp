#include "content/world_content.h"

#include <map>
#include <memory>
#include <optional>

#include "content/json_file.h"
#include "content/member_check.h"
#include "items/item_main.h"
#include "items/item_templates.h"
#include "world/enemy.h"
#include "world/world_templates.h"

namespace content {
namespace {
using nlohmann::json;

std::string Health(const json& value) {
    return IntIn(value, 1, 1000000);
}

const std::vector<Member> kEnemyMembers = {
    {"nameRus", Type::String, true, NotEmpty},   {"nameEng", Type::String, true, NotEmpty},
    {"health", Type::Int, false, Health},        {"maxHealth", Type::Int, true, Health},
    {"minDamage", Type::Int, true, NotNegative}, {"maxDamage", Type::Int, true, NotNegative},
    {"quality", Type::String, false, Quality},   {"loot", Type::List, true, nullptr},
};

// The list member of a file that holds the whole content, or null with its problem.
const json* TopList(const std::filesystem::path& file, const json& text, const char* member,
                    std::vector<std::string>& problems) {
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
    enemy->loot.clear();
    enemy->name = enemy->nameRus;
    if (!entry.contains("health")) enemy->health = enemy->maxHealth;
    if (enemy->health > enemy->maxHealth)
        problems.push_back(Problem(file, at + ".health", "is above maxHealth"));
    if (enemy->minDamage > enemy->maxDamage)
        problems.push_back(Problem(file, at + ".maxDamage", "is below minDamage"));
    // Victory gives one of these: a fight needs at least one.
    const json& loot = entry["loot"];
    if (loot.empty()) problems.push_back(Problem(file, at + ".loot", "is empty"));
    for (size_t i = 0; i < loot.size(); ++i) {
        std::string where = at + ".loot[" + std::to_string(i) + "]";
        if (!loot[i].is_string()) {
            problems.push_back(Problem(file, where, "must be a string"));
            continue;
        }
        const std::string& nameRus = loot[i].get_ref<const std::string&>();
        ItemMain* item = items.Find(nameRus);
        if (!item) {
            problems.push_back(Problem(file, where, "no item named \"" + nameRus + "\""));
            continue;
        }
        enemy->loot.emplace_back(item);
    }
    if (problems.size() != before) return nullptr;
    return enemy;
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

}  // namespace content
