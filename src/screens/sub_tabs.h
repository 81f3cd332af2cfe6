#pragma once

#include <string>
#include <vector>

class Node;

// One tab of a group inside a panel.
struct SubTab {
    std::string name;  // of its button
    std::string rus;
    std::string eng;
    Node* panel;
};

// Fills bar (made before the panels, so it stands above them) with one button per tab; each
// opens its panel and hides the others'. The first starts open.
void AddSubTabs(Node& bar, const std::vector<SubTab>& tabs);
