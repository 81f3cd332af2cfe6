#pragma once

#include <vector>

#include "engine/node.h"

class Button;

// Sits on a tab button (as its child). Opening a tab hides the group's panels, marks this
// tab as the chosen one (half transparent) and shows the tab's panel. A tab button's look is
// its first Image child.
class OpenTab : public Node {
    ASHEN_NODE(OpenTab, "tab")
public:
    std::vector<Ref<Button>> allButtons;
    std::vector<Ref<Node>> closesTabs;

    OpenTab() : Node("Tab") {}
    void OpenTab_(Node& openTab);
};

// Makes button a tab of its group that opens panel when clicked.
OpenTab& AddTab(Button& button, Node& panel, std::vector<Ref<Button>> allButtons,
                std::vector<Ref<Node>> closesTabs);
