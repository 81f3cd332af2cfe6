#pragma once

#include <string>

#include "engine/node.h"

class Label;
class Slider;

// The character sheet: name, profession, location, level, day, the experience bar (against
// the experience the level is full at) and the three faction standings. It only reads the
// hero record.
class AboutMe : public Node {
    ASHEN_NODE(AboutMe, "about-me")
public:
    Ref<Label> player_name;
    Ref<Label> profession;
    Ref<Label> location;
    Ref<Label> level;
    Ref<Label> days;
    Ref<Slider> expSlider;
    Ref<Slider> redCommiteSlider;
    Ref<Slider> consignmentSlider;
    Ref<Slider> communeSlider;
    Ref<Label> redCommiteText;
    Ref<Label> consignmentText;
    Ref<Label> communeText;

    using Node::Node;

    void OnFixedTick() override;

private:
    struct Shown {
        int level, day, redCommitte, consignment, commune;
        bool operator==(const Shown&) const = default;
    };
    Shown shown_{};
    bool composed_ = false;
};
