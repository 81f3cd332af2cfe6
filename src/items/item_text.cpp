/*
 * Builds the coloured, two-language pieces that item messages and descriptions are put together
 * from. The language is read from Hero::data at each call, so a text already composed stays in its
 * old language until it is composed again.
 */
#include "items/item_text.h"

#include "hero/hero_data.h"
#include "items/item_main.h"
#include "items/item_storage.h"
#include "ui/messager.h"

std::string NamedText(std::string_view opening, const ItemMain& item, std::string_view closing) {
    std::string text(opening);
    text += ItemStorage::SwitchQualityColorHex(item);
    text += ">[";
    text += item.names;
    text += closing;
    return text;
}

bool TakeNames(ItemMain& item) {
    // Every text of an item is composed after its names are taken.
    item.MarkChanged();
    // names is itself a stored field, so a change of language alters the stored text even when
    // nothing else about the item has changed.
    item.names = Hero::data.IsRussian() ? item.nameRus : item.nameEng;
    return Hero::data.IsRussian();
}

std::string InLanguage(std::string_view rus, std::string_view eng) {
    return std::string(Hero::data.IsRussian() ? rus : eng);
}

void Tell(const Ref<Messager>& messager, const std::string& title, const std::string& text) {
    if (messager) messager->SendStandartMessage(title, text);
}

void AppendPriceLine(std::string& text, std::string_view label, int price) {
    text += label;
    text += std::to_string(price);
    text += "₽</color>";
}

void AppendDurabilityLine(std::string& text, std::string_view limeLabel, std::string_view redLabel,
                          int durability) {
    text += durability >= 40 ? limeLabel : redLabel;
    text += std::to_string(durability);
    text += "/100</color>";
}
