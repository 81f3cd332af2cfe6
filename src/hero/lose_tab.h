#pragma once

#include <vector>

#include "engine/node.h"

class Hero;
class Button;

// The defeat panel over the main screen, shown when health reaches 0.
class LoseTab : public Node {
    ASHEN_NODE(LoseTab, "panel")
public:
    Ref<Hero> hero;
    std::vector<Ref<Node>> tabs;       // panels closed at defeat
    std::vector<Ref<Button>> buttons;  // buttons disabled at defeat

    using Node::Node;
};
