#pragma once

#include <optional>

#include "engine/node.h"
#include "engine/widgets/label.h"

// A label that shows the hero's health, energy, satiety, water and radiation, refreshed
// every fixed tick and composed again only when one of them or the language changed. A value
// that needs care is written in a warning colour with a word: health or energy at a fifth of
// its maximum or less, satiety or water where the hunger and thirst warnings begin, and
// radiation where sickness can strike; energy 0 reads "exhausted".
class VitalsText : public Label {
    ASHEN_NODE(VitalsText, "label")
public:
    static constexpr int kLowShare = 5;        // a fifth of the maximum
    static constexpr int kHungerWarning = 14;  // where the hunger and thirst popups begin
    static constexpr int kSafeRadiation = 10;  // above it, sickness rolls on every dose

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
