/*
 * Adds damage range, category, skill requirement and wear to the common item data. Fields lists
 * what JSON reading and writing cover, so a new stored member has to be added there too.
 */
#pragma once

#include "items/item_main.h"

class Weapon : public ItemMain {
    ASHEN_NODE(Weapon, "wepn")
public:
    int minDamage = 0;
    int maxDamage = 0;
    // Same text as kLight in weapon.cpp, so a default weapon is checked against the light skill.
    std::string category = "Легкое";
    int requiredSkill = 1;
    int durability = 100;

    void OnCreate() override;
    void Use() override;
    void FillMainMessage() override;
    void DurabilityControl(int d);
    void Repair();
    void Demount();
    void ComposeDescriptionRus() override;
    void ComposeDescriptionEng() override;

    std::string ToJson() const override;
    void FromJson(std::string_view text) override;
    static constexpr auto Fields() {
        return std::tuple_cat(ItemMain::Fields(),
                              std::tuple{JsonField{"minDamage", &Weapon::minDamage},
                                         JsonField{"maxDamage", &Weapon::maxDamage},
                                         JsonField{"category", &Weapon::category},
                                         JsonField{"requiredSkill", &Weapon::requiredSkill},
                                         JsonField{"durability", &Weapon::durability}});
    }

private:
    // Absent from Fields, so it is not written to JSON.
    UncopiedFlag messageBool;  // the low-durability warning was shown
};
