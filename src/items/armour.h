#pragma once

#include "hero/hero_data.h"
#include "items/item_main.h"
#include "items/wear.h"

class Messager;

// What sets one kind of armour apart: where its pictures are, the sound of putting it on,
// the popup it fills, where the hero wears it, and its warning and refusal texts.
template <class Kind>
struct ArmourKind {
    const char* pictureFolder;
    const char* useSound;
    void (Messager::*sendPopup)(Kind&);
    Ref<Kind> Hero::Data::*worn;
    const char* repairWarningRus;  // the closing piece of the Russian "needs repair" text
    DemountRefusal wornRefusal;
};

// Helmets and body armour: one class written once. `Kind` is the concrete class (Head or
// Body), which names itself and gives its ArmourKind; the stored form is the same fields.
template <class Kind>
class Armour : public ItemMain {
public:
    int armor = 0;
    int radArmor = 0;
    int durability = 100;
    Ref<Messager> messager;  // the kind's own popup service, hiding the base one

    static const ArmourKind<Kind> kKind;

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
            std::tuple{JsonField{"armor", &Armour::armor}, JsonField{"radArmor", &Armour::radArmor},
                       JsonField{"durability", &Armour::durability}});
    }

private:
    Kind& Self() { return static_cast<Kind&>(*this); }
    UncopiedFlag messageBool;  // the low-durability warning was shown
};
