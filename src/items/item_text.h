#pragma once

#include <string>
#include <string_view>

#include "engine/ref.h"

class ItemMain;
class Messager;

// How every message names an item: the opening piece (ending in "<color="), the item's
// colour as text, ">[", its names and the closing piece (starting with "]</color>").
std::string NamedText(std::string_view opening, const ItemMain& item, std::string_view closing);

// Sets the item's names for the current language; true when that is Russian.
bool TakeNames(ItemMain& item);

// The Russian text when the hero's language is "RUS", the English one otherwise.
std::string InLanguage(std::string_view rus, std::string_view eng);

// A plain popup through the given service; nothing when there is no service.
void Tell(const Ref<Messager>& messager, const std::string& title, const std::string& text);

// The two lines that recur in descriptions: label, price, "₽</color>"; and the durability
// with its lime label from 40 up, its red one below.
void AppendPriceLine(std::string& text, std::string_view label, int price);
void AppendDurabilityLine(std::string& text, std::string_view limeLabel, std::string_view redLabel,
                          int durability);
