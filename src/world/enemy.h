#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/json_record.h"
#include "engine/node.h"
#include "engine/widgets/color.h"

class ItemMain;

// A designed enemy. Locations and special events hold templates; a fight works on a copy.
class Enemy : public Node {
    ASHEN_NODE(Enemy, "enemy")
public:
    std::string names;  // in the current language, set on creation
    std::string nameRus;
    std::string nameEng;
    int health = 0;  // may go below 0 in a fight
    int maxHealth = 0;
    int minDamage = 0;
    int maxDamage = 0;
    std::string quality = "common";
    // Item templates, one of which is given at victory; never empty in designed content.
    std::vector<Ref<ItemMain>> loot;

    using Node::Node;

    // Names by language, for a copy made for a fight or an empty one made for restoring.
    void OnCreate() override;
    void NameByLanguage();

    static Color SwitchQualityColor(const Enemy& enemy);
    static std::string SwitchQualityColorHex(const Enemy& enemy);

    // The stored form: the fields by name, loot as the items' Russian names. Reading
    // overwrites only the members present with the right type; loot names that match no
    // item template are skipped, and a loot list left with none keeps the old one.
    std::string ToJson() const;
    void FromJson(std::string_view text);

    static constexpr auto Fields() {
        return std::tuple{
            JsonField{"names", &Enemy::names},         JsonField{"nameRus", &Enemy::nameRus},
            JsonField{"nameEng", &Enemy::nameEng},     JsonField{"health", &Enemy::health},
            JsonField{"maxHealth", &Enemy::maxHealth}, JsonField{"minDamage", &Enemy::minDamage},
            JsonField{"maxDamage", &Enemy::maxDamage}, JsonField{"quality", &Enemy::quality},
        };
    }
};
