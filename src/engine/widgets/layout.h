#pragma once

#include <string>

#include "engine/node.h"

// How a front end places children. A plain Node stacks its children like a Column.
class Column : public Node {
    ASHEN_NODE(Column, "column")
public:
    int spacing = 0;
    // Lines of text it takes whatever its children need, so what stands below it stays put:
    // fewer are padded, more cut off at the bottom. 0: as many as they need.
    int lines = 0;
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

// A map: its children that are BoardPins sit at their own position times the board's scale
// (scaleX, scaleY), on an area of width × height cells at scale 1. A front end keeps every
// pin inside the board's width and moves a pin down past any pin it would cover, so nothing
// placed on a board is ever hidden. An Image child is the board's picture, under the pins
// and spanning width × height at the scale, for a front end that can draw it; other children
// are not drawn.
class Board : public Node {
    ASHEN_NODE(Board, "board")
public:
    int width = 0;
    int height = 0;
    int pinWidth = 24;   // the most a pin may take across
    std::string ground;  // a glyph sprinkled over the empty ground, or none
    bool framed = false;
    std::string title;
    using Node::Node;
};

// A place on a Board, in the board's cells from its top left corner; its children stack as
// in a Column.
class BoardPin : public Node {
    ASHEN_NODE(BoardPin, "pin")
public:
    int x = 0;
    int y = 0;
    using Node::Node;
};
