#pragma once

#include <optional>

#include "engine/node.h"
#include "engine/widgets/label.h"

// A label that shows the hero's health, energy, satiety, water and radiation, refreshed
// every fixed tick and composed again only when one of them or the language changed.
class VitalsText : public Label {
    ASHEN_NODE(VitalsText, "label")
public:
    using Label::Label;
    void OnStart() override { Refresh(); }
    void OnFixedTick() override { Refresh(); }

private:
    struct Shown {
        bool russian;
        int health, maxHealth, energy, maxEnergy, hungry, thirst, rads;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown;
    void Refresh();
};
