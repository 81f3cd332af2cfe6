/*
 * Declares the backpack, an item whose own stored state is a slot count and a durability on top of
 * the base fields.
 */
#pragma once

#include "items/item_main.h"

class Backpack : public ItemMain {
    ASHEN_NODE(Backpack, "bag")
public:
    Ref<Messager> messager;  // the kind's own popup service, hiding the base one
    int slotsCount = 0;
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
    // These names are the keys of the stored form, and item_kinds.cpp lists the limits under the
    // same names, so a renamed key must change in both places.
    static constexpr auto Fields() {
        return std::tuple_cat(ItemMain::Fields(),
                              std::tuple{JsonField{"slotsCount", &Backpack::slotsCount},
                                         JsonField{"durability", &Backpack::durability}});
    }

private:
    UncopiedFlag messageBool;  // the low-durability warning was shown
};
