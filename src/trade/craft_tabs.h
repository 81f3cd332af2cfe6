#pragma once

#include <vector>

#include "engine/node.h"

class Label;

// The workbench screen: the hero's parts, the workbench level (1 to 3) and its upgrade, and
// one cover per recipe group; cover i goes once the level exceeds i.
class CraftTabs : public Node {
    ASHEN_NODE(CraftTabs, "craft-tabs")
public:
    static constexpr int kTopLevel = 3;
    static constexpr int kPartsPerLevel = 250;

    Ref<Label> commonDetailsText;
    Ref<Label> rareDetailsText;
    Ref<Label> levelText;
    Ref<Label> priceText;
    Ref<Node> upgradeButton;
    std::vector<Ref<Node>> blocks;

    using Node::Node;

    void UpgradeWorkbench();
    void RefreshBlocks();

    void OnEnable() override;
    void OnFixedTick() override;

private:
    struct Shown {
        int common = -1, rare = -1, level = -1;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
};
