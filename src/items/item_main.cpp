#include "items/item_main.h"

#include "engine/scene.h"
#include "ui/messager.h"

ItemMain::ItemMain(const ItemMain& other)
    : Node(other),
      names(other.names),
      nameRus(other.nameRus),
      nameEng(other.nameEng),
      types(other.types),
      quality(other.quality),
      description(other.description),
      weight(other.weight),
      price(other.price),
      sellPrice(other.sellPrice),
      buyPrice(other.buyPrice),
      messager(other.messager) {}

std::string ItemMain::ToJson() const {
    return WriteJson(*this);
}

void ItemMain::FromJson(std::string_view text) {
    ReadJson(*this, text);
}

void ItemMain::CreateAs(std::string_view folder, Ref<Messager>& popupService) {
    sprite = Assets::LoadPicture(std::string(folder) + nameRus);
    popupService = FindWithTag<Messager>("Messager");
    ComposeDescription();
}
