#pragma once

#include <string>

#include "engine/node.h"

class AudioSource;
class Label;
class Slider;

// The hero's portable radio, on a panel of its own. The dial runs from an off range (below
// 95) through the band; three whole values carry stations and everything between is static.
// While the panel is shown its tuning step runs every tick, so the music is muted whenever the
// dial is at 95 or above and unmuted below. The charge is Hero::data.radioEnergy, in percent:
// each exploration turn with the radio on uses one, a "Батарейки" from the inventory refills
// it.
//
// The four sources loop their clips all the time; the radio only sets their volumes. The
// tuning is kept under kStoredKey, so the radio plays on after a quit where it was left.
class Radio : public Node {
    ASHEN_NODE(Radio, "radio")
public:
    static constexpr float kOnFrom = 95;  // a dial below this is off
    static constexpr float kFlatDial = 92;
    static constexpr const char* kStoredKey = "radioDial";

    Ref<Slider> slider;  // the dial
    Ref<Label> energy;
    Ref<Label> waveName;
    Ref<Label> waveNum;
    Ref<Node> waves;       // shown while a station is tuned in
    Ref<Node> wavesStray;  // shown between stations
    Ref<AudioSource> radio0;
    Ref<AudioSource> radio1;
    Ref<AudioSource> radio2;
    Ref<AudioSource> stray;

    using Node::Node;

    // Showing the panel checks the battery.
    void OnEnable() override;
    // The tuning step.
    void OnFixedTick() override;

    void CheckBattery();
    void OffRadio();
    void UseEnergy();
    void ChangeBatteries();
    // The stored tuning, within the dial's range.
    void LoadDial();

private:
    void Hear(const Ref<AudioSource>& heard);
    // What the labels were last made from, so a steady dial composes nothing.
    int shownEnergy_ = -1;
    float shownDial_ = -1;
    float storedDial_ = -1;
};
