#pragma once

#include "engine/node.h"

// A cover over part of a screen (the trader at night, a locked recipe group, the services
// outside a settlement). While the cover is shown the part under it is hidden, so no front
// end can reach through it.
class Cover : public Node {
    ASHEN_NODE(Cover, "cover")
public:
    Ref<Node> covered;

    using Node::Node;
};

// Shows or hides cover; a Cover hides or shows the part under it to match.
void ShowCover(const Ref<Node>& cover, bool shown);
