/*
 * Builds the coloured description text shared by helmets and body armour. Both public functions
 * run the same Compose and differ only in the label set they pass.
 */
#include "items/armour_text.h"

#include "items/item_text.h"

namespace {
// A label opens a colour tag that has to be closed after its number. Each label but the first
// starts with a line break, so the finished text does not end in one.
struct ArmourLabels {
    const char* armor;
    const char* radArmor;
    const char* price;
    const char* durabilityLime;
    const char* durabilityRed;
    const char* weight;
};

const ArmourLabels kRus = {
    "ФИЗ.защита: <color=orange>", "\nРАД.защита: <color=yellow>", "\nСр.Цена: <color=white>",
    "\nПрочность: <color=lime>",  "\nПрочность: <color=red>",     "\nВес: <color=white>",
};

const ArmourLabels kEng = {
    "Armor: <color=orange>",      "\nRAD.armor: <color=yellow>", "\nAv.Price: <color=white>",
    "\nDurability: <color=lime>", "\nDurability: <color=red>",   "\nWeight: <color=white>",
};

// With armor 10 and radArmor 5 the English text starts with 10 in orange and has 5 in yellow on
// the next line.
std::string Compose(const ArmourFigures& figures, const ArmourLabels& labels) {
    std::string text = labels.armor;
    text += std::to_string(figures.armor) + "</color>";
    text += labels.radArmor;
    text += std::to_string(figures.radArmor) + "</color>";
    AppendPriceLine(text, labels.price, figures.price);
    AppendDurabilityLine(text, labels.durabilityLime, labels.durabilityRed, figures.durability);
    text += labels.weight;
    text += std::to_string(figures.weight) + "</color>";
    return text;
}
}  // namespace

std::string ArmourDescriptionRus(const ArmourFigures& figures) {
    return Compose(figures, kRus);
}

std::string ArmourDescriptionEng(const ArmourFigures& figures) {
    return Compose(figures, kEng);
}
