#pragma once

#include <string>

// The description that helmets and body armour share.
struct ArmourFigures {
    int armor;
    int radArmor;
    int price;
    int durability;
    int weight;
};
std::string ArmourDescriptionRus(const ArmourFigures& figures);
std::string ArmourDescriptionEng(const ArmourFigures& figures);
