#include "items/item_main.h"

#include "engine/scene.h"
#include "items/item_text.h"
#include "ui/messager.h"

bool NameStaysInFolder(std::string_view nameRus) {
    // Two single searches: a search for either of two bytes walks the name byte by byte.
    return nameRus.find('/') == std::string_view::npos &&
           nameRus.find('\\') == std::string_view::npos && nameRus != "." && nameRus != "..";
}

// The list is written by hand to leave out sprite, so a copy starts without a picture until it is
// created. A new base field must be added here or copies lose it.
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

uint64_t ItemMain::NewChangeMark() {
    static uint64_t last = 0;
    return ++last;
}

std::string ItemMain::ToJson() const {
    return WriteJson(*this);
}

void ItemMain::FromJson(std::string_view text) {
    ReadJson(*this, text);
}

void ItemMain::ComposeDescription() {
    // The result of TakeNames chooses the language half: true means Russian.
    if (TakeNames(*this)) {
        ComposeDescriptionRus();
    } else {
        ComposeDescriptionEng();
    }
}

void ItemMain::CreateAs(std::string_view folder, Ref<Messager>& popupService) {
    std::string path = std::string(folder) + nameRus;
    if (NameStaysInFolder(nameRus)) {
        sprite = Assets::LoadPicture(path);
    } else {
        // A name read from an edited save must not lead the picture out of its folder: it
        // shows as a missing one.
        sprite = Picture();
        // The path is kept although nothing is loaded from it.
        sprite.path = path;
    }
    popupService = FindWithTag<Messager>("Messager");
    ComposeDescription();
}
