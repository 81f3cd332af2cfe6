#pragma once

#include "engine/node.h"

class Image;
class InventorySlot;
class Label;
class Messager;
class Slider;

// The main status panel: portrait, name, the survival bars and numbers, the effects, damage,
// armour, radiation, weight, money, parts and the four worn items with their durability.
// It only reads the hero record.
class HeroMainInfo : public Node {
    ASHEN_NODE(HeroMainInfo, "hero-main-info")
public:
    Ref<Messager> messager;
    Ref<InventorySlot> head;
    Ref<InventorySlot> body;
    Ref<InventorySlot> backpack;
    Ref<InventorySlot> weapon;
    Ref<Image> heroIcon;
    Ref<Label> player_name;
    Ref<Label> damageText;
    Ref<Label> radiationText;
    Ref<Label> armorText;
    Ref<Label> radArmorText;
    Ref<Label> weightText;
    Ref<Label> rublesText;
    Ref<Label> commonDetailsText;  // optional, as is rareDetailsText
    Ref<Label> rareDetailsText;
    Ref<Slider> healthSlider;
    Ref<Slider> energySlider;
    Ref<Slider> hungrySlider;
    Ref<Slider> thirstSlider;
    Ref<Label> healthText;
    Ref<Label> energyText;
    Ref<Label> hungryText;
    Ref<Label> thirstText;
    Ref<Node> bleeding;
    Ref<Node> disease;
    Ref<Node> cheerfulness;
    Ref<Node> drowsiness;
    Ref<Slider> headSlider;
    Ref<Slider> bodySlider;
    Ref<Slider> backpackSlider;
    Ref<Slider> weaponSlider;

    using Node::Node;

    void OnStart() override;
    void OnFixedTick() override;

private:
    // The numbers the labels were last composed from; a steady tick composes nothing.
    struct Shown {
        int minDamage, maxDamage, rads, armor, radArmor, weight, maxWeight, rubles;
        int commonDetails, rareDetails, health, maxHealth, energy, maxEnergy, hungry, thirst;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_{};
    bool composed_ = false;
    void Compose(const Shown& now);
};
