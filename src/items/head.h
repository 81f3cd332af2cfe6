#pragma once

#include "items/item_main.h"

// Worn helmet.
class Head : public ItemMain {
    ASHEN_NODE(Head, "head")
public:
    int armor = 0;
    int radArmor = 0;
    int durability = 100;
    Ref<Messager> messager;  // the kind's own popup service, hiding the base one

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
        return std::tuple_cat(
            ItemMain::Fields(),
            std::tuple{JsonField{"armor", &Head::armor}, JsonField{"radArmor", &Head::radArmor},
                       JsonField{"durability", &Head::durability}});
    }

private:
    UncopiedFlag messageBool;  // the low-durability warning was shown
};
