#pragma once

#include <string>
#include <vector>

#include "engine/widgets/layout.h"

class Button;
class Scene;

// The main screen's tab bar, "Tabs": each tab button opens its panel and hides the others'.
class TabBar : public Row {
    ASHEN_NODE(TabBar, "row")
public:
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<Node>> panels;
    using Row::Row;
};

// Adds a tab named tabName to the scene's tab bar that opens panel; the first tab added
// starts open, the panels of later ones start hidden. keys press it from a keyboard.
Button& AddMainScreenTab(Scene& scene, Node& panel, const std::string& tabName,
                         const std::string& rus, const std::string& eng,
                         std::vector<std::string> keys);
