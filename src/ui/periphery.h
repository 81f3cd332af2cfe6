#pragma once

#include <vector>

#include "engine/node.h"

class Label;

// The strip along the top of the main screen: the clock, the switch that mutes every sound
// at once (through the listener volume, leaving the sound service's own volumes alone), and
// the prompt that asks once, from day 3 on, for a rating of the game.
class Periphery : public Node {
    ASHEN_NODE(Periphery, "periphery")
public:
    Ref<Label> currentTime;
    Ref<Node> OnAudioObj;   // turns sound on; shown while it is off
    Ref<Node> OffAudioObj;  // turns sound off; shown while it is on
    Ref<Node> ratePanel;
    std::vector<Ref<Node>> rateStars;  // a star is chosen while it is shown

    using Node::Node;

    void AudioController(bool b);
    // Shows the prompt if it is due; safe at any time.
    void ShowRatePanel();
    void Rate(int i);
    // Four or five stars open the store page; every rating is thanked.
    void RateApp();

    // The choice is not stored: the screen starts with sound on.
    void OnStart() override;
    void OnFixedTick() override;

private:
    int shownMinutes_ = -1;
};
