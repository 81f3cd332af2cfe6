#pragma once

#include "engine/node.h"
#include "engine/widgets/label.h"

// A label that shows the hero's health, energy, satiety, water and radiation, refreshed
// every fixed tick.
class VitalsText : public Label {
    ASHEN_NODE(VitalsText, "label")
public:
    using Label::Label;
    void OnStart() override { Refresh(); }
    void OnFixedTick() override { Refresh(); }

private:
    void Refresh();
};
