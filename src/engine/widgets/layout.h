#pragma once

#include <string>

#include "engine/node.h"

// How a front end places children. A plain Node stacks its children like a Column.
class Column : public Node {
    ASHEN_NODE(Column, "column")
public:
    int spacing = 0;
    bool framed = false;
    std::string title;
    using Node::Node;
};

class Row : public Node {
    ASHEN_NODE(Row, "row")
public:
    int spacing = 1;
    bool framed = false;
    std::string title;
    using Node::Node;
};

class Grid : public Node {
    ASHEN_NODE(Grid, "grid")
public:
    int columns = 1;
    bool framed = false;
    std::string title;
    using Node::Node;
};

// Children drawn on top of each other, the last one topmost.
class Overlay : public Node {
    ASHEN_NODE(Overlay, "overlay")
public:
    using Node::Node;
};
