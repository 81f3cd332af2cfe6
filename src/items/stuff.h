#pragma once

#include "items/item_main.h"

// Material: good only for taking apart.
class Stuff : public ItemMain {
    ASHEN_NODE(Stuff, "stuff")
public:
    Ref<Messager> messager;  // the kind's own popup service, hiding the base one
    std::string descriptionEng;

    void OnCreate() override;
    void ComposeDescription() override;
    void FillMainMessage() override;
    void Demount();

    std::string ToJson() const override;
    void FromJson(std::string_view text) override;
    static constexpr auto Fields() {
        return std::tuple_cat(ItemMain::Fields(),
                              std::tuple{JsonField{"descriptionEng", &Stuff::descriptionEng}});
    }
};
