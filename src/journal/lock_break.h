#pragma once

#include <array>

#include "engine/node.h"

class AnimatedValue;
class EventJournal;
class Label;
class Slider;

// The lock of a box found while exploring: four pins, each a bar swaying at its own random
// speed. A press of the break button while the current pin stands inside the window fixes it
// and moves on; a press outside costs an attempt and starts over from the first pin. Four
// fixed pins open the box (one random consumable), three failures break the lock; either way
// the journal returns. The lock belongs to the box: switching tabs or quitting leaves it as it
// stands (stored under kStoredKey), and only a newly found box is a new lock.
class LockBreak : public Node {
    ASHEN_NODE(LockBreak, "lock-break")
public:
    static constexpr int kPins = 4;
    static constexpr int kAttempts = 3;
    // A pin is fixed strictly inside these bar values.
    static constexpr float kWindowLow = 32;
    static constexpr float kWindowHigh = 70;
    static constexpr const char* kStoredKey = "lockInProgress";

    Ref<EventJournal> eventJournal;
    std::array<Ref<Slider>, kPins> slider;
    std::array<Ref<Node>, kPins> mark;  // exactly the current pin's is shown
    int tryCount = kAttempts;
    Ref<Label> tryCountText;
    int currentSliderNum = 0;
    // The looping animation that sways each bar; its playback speed is the pin's speed, and
    // 0 stops the bar where it stands.
    std::array<Ref<AnimatedValue>, kPins> sway;

    using Node::Node;

    // The set-up of a newly found box's lock.
    void NewLock();
    void BreakTheLock();
    // The lock in progress as it was stored; false when none is.
    bool LoadLock();
    static void ForgetLock();

private:
    void SaveLock();
    void SetSpeed(int pin, float from, float to);
    void ShowAttempts(const char* englishLabel);
    void Open();
    void Fail();
};
