/*
 * Declares consumables, which carry signed changes to the hero's values and the names of effects
 * to remove or add. The fields are plain data that Use in consumables.cpp passes to the hero
 * before it destroys the item.
 */
#pragma once

#include "items/item_main.h"

// Food, drink and medicine.
class Consumables : public ItemMain {
    ASHEN_NODE(Consumables, "cons")
public:
    // Left empty, it makes Use play the default sound.
    std::string audioName;
    // The five numbers are signed changes, not levels. Positive health is raised by half the
    // hero's medicine on use.
    int health = 0;
    int energy = 0;
    int hungry = 0;
    int thirst = 0;
    // The popup colours this one the other way round: below 0 is shown in lime.
    int radiation = 0;
    // An empty effect name gives no line in the popup.
    std::string removeEffect;
    std::string addEffect;
    Ref<Messager> messager;  // the kind's own popup service, hiding the base one

    void OnCreate() override;
    void Use() override;
    void FillMainMessage() override;
    void ComposeDescriptionRus() override;
    void ComposeDescriptionEng() override;

    std::string ToJson() const override;
    void FromJson(std::string_view text) override;
    static constexpr auto Fields() {
        return std::tuple_cat(ItemMain::Fields(),
                              std::tuple{JsonField{"audioName", &Consumables::audioName},
                                         JsonField{"health", &Consumables::health},
                                         JsonField{"energy", &Consumables::energy},
                                         JsonField{"hungry", &Consumables::hungry},
                                         JsonField{"thirst", &Consumables::thirst},
                                         JsonField{"radiation", &Consumables::radiation},
                                         JsonField{"removeEffect", &Consumables::removeEffect},
                                         JsonField{"addEffect", &Consumables::addEffect}});
    }
};
