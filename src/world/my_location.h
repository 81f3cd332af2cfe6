#pragma once

#include "engine/node.h"

class Label;
class Slider;

// The services screen of a settlement: motel, bar, infirmary and cards, each started by
// holding its slider full. Outside an inhabited place `close` covers them.
class MyLocation : public Node {
    ASHEN_NODE(MyLocation, "my-location")
public:
    static constexpr int kMotelPrice = 400;
    static constexpr int kDrinkPrice = 500;
    static constexpr int kHealthPrice = 800;
    static constexpr int kCardsStake = 150;
    static constexpr int kCardsWin = 500;

    Ref<Label> locationName;
    Ref<Node> close;

    using Node::Node;

    void Motel(const Slider& slider);
    void Drink(const Slider& slider);
    void Health(const Slider& slider);
    void Cards(const Slider& slider);

    void OnEnable() override;
    void OnFixedTick() override;

private:
    Ref<Node> named_;  // the location locationName shows
};
