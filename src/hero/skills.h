#pragma once

#include "engine/node.h"

class Label;

// The skills screen: a plus button per skill spends one point on it. Three skills raise a
// ceiling of the hero record at once; the others are read where their rules are.
class Skills : public Node {
    ASHEN_NODE(Skills, "skills")
public:
    static constexpr int kCap = 30;

    Ref<Label> points;
    Ref<Node> strength;
    Ref<Node> medicine;
    Ref<Node> endurance;
    Ref<Node> carrying;
    Ref<Node> agility;
    Ref<Node> accuracy;
    Ref<Node> heavyWeapon;
    Ref<Node> lightWeapon;
    Ref<Node> intelligence;
    Ref<Label> strengthText;
    Ref<Label> medicineText;
    Ref<Label> enduranceText;
    Ref<Label> carryingText;
    Ref<Label> agilityText;
    Ref<Label> accuracyText;
    Ref<Label> heavyWeaponText;
    Ref<Label> lightWeaponText;
    Ref<Label> intelligenceText;

    using Node::Node;

    void OnStart() override;
    void OnEnable() override;
    void OnFixedTick() override;

    // Bound to the plus buttons, which are shown only while a point is left and the skill
    // is below the cap; they check neither themselves.
    void UpgradeStrength();
    void UpgradeMedicine();
    void UpgradeEndurance();
    void UpgradeCarrying();
    void UpgradeAgility();
    void UpgradeAccuracy();
    void UpgradeHeavyWeapon();
    void UpgradeLightWeapon();
    void UpgradeIntelligence();

    // Points gained while the screen is open bring no plus back until it is shown again.
    void RefreshButtons();
};
