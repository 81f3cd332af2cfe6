/*
 * Names an enemy in the current language, passes its quality on to the item colours, and carries
 * it to and from JSON, with loot written as names and looked up again among the item templates on
 * reading.
 */
#include "world/enemy.h"

#include "engine/json/parse_json.h"
#include "hero/hero_data.h"
#include "items/item_main.h"
#include "items/item_storage.h"
#include "items/item_templates.h"

void Enemy::OnCreate() {
    NameByLanguage();
}

void Enemy::NameByLanguage() {
    names = Hero::data.Text(nameRus, nameEng);
}

Color Enemy::SwitchQualityColor(const Enemy& enemy) {
    return ItemStorage::SwitchQualityColor(enemy.quality);
}

std::string Enemy::SwitchQualityColorHex(const Enemy& enemy) {
    return ItemStorage::SwitchQualityColorHex(enemy.quality);
}

std::string Enemy::ToJson() const {
    json_record::WriteTree tree = json_record::ToTree(*this);
    json_record::WriteTree lootNames = json_record::WriteTree::array();
    for (const Ref<ItemMain>& item : loot) {
        if (item) lootNames.push_back(item->nameRus);
    }
    tree["loot"] = std::move(lootNames);
    // Invalid UTF-8 in a name is replaced in the output instead of making dump throw.
    return tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void Enemy::FromJson(std::string_view text) {
    auto tree = ParseJson(text);
    if (!tree.is_object()) return;
    // names is among the fields, so a stored one replaces the name OnCreate chose until
    // NameByLanguage runs again.
    json_record::ReadFields(*this, tree);
    auto lootNames = tree.find("loot");
    if (lootNames == tree.end() || !lootNames->is_array()) return;
    std::vector<Ref<ItemMain>> found;
    for (const auto& lootName : *lootNames) {
        if (!lootName.is_string()) continue;
        if (ItemMain* item = ItemTemplates::Current().Find(lootName.get_ref<const std::string&>()))
            found.emplace_back(item);
    }
    if (!found.empty()) loot = std::move(found);
}
