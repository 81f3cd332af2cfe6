#pragma once

#include <vector>

#include "engine/node.h"

class Location;
class Label;
class Slider;

// The map screen: every location of the world in a fixed order, index for index with
// Hero::data.locationList; shown, it shows only the known ones.
class Map : public Node {
    ASHEN_NODE(Map, "map")
public:
    std::vector<Ref<Location>> locationList;
    Ref<Label> currentLocationText;
    Ref<Node> map;  // the map picture; the zoom scales it
    Ref<Slider> scaleMapSlider;

    using Node::Node;

    void OnEnable() override;
    void OnFixedTick() override;

    // The naming step of every location.
    void GiveName();
    void ChangeScale();
    // The index of location in locationList, or -1.
    int IndexOf(const Location& location) const;
};
