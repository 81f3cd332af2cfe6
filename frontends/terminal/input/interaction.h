#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/node.h"
#include "engine/widgets/popup_canvas.h"
#include "frontends/terminal/draw/layout.h"
#include "frontends/terminal/draw/view_state.h"
#include "frontends/terminal/input/front_end_texts.h"
#include "frontends/terminal/input/input_event.h"

class Button;
class Slider;

// Turns decoded input into the widgets' own entry points (press, release, click, text),
// keeps the keyboard focus, the held slider and the scrolling, and owns the quit prompt.
// Every widget call goes through `post`, so it runs at the start of the engine's next frame.
// With the game's "Tap to act" on (its report "tapToAct"), a bar is latched by one key press
// or click and let go by the next, whatever the terminal reports.
class Interaction {
public:
    using Post = std::function<void(std::function<void()>)>;
    // The clock tells a key held down (repeating) from presses made one by one.
    Interaction(Post post, Clock& clock);

    // The terminal reports key releases, so a key can hold a slider for as long as it is down.
    void SetKeyReleases(bool on) { keyReleases_ = on; }
    bool KeyReleases() const { return keyReleases_; }
    // The game's language once chosen; both before.
    void SetWording(Wording wording);

    // The front end's own popups, drawn above the game's.
    std::vector<const Node*> ExtraPopups() const;
    // After each layout: keeps focus, hold and scrolling in line with what is shown.
    void Sync(const Layout& layout);
    void Handle(const InputEvent& event);
    // True once after a Sync that put a new popup on top. What the terminal had already
    // taken in when it drew that popup was typed before the player could see it: it goes to
    // HandleTypedAhead, which keeps only what must not be lost (a key or button coming up,
    // Ctrl+C, Ctrl+Z, the terminal's answers) and drops the presses.
    bool TakePopupOpened();
    void HandleTypedAhead(const InputEvent& event);

    const ViewState& State() const { return state_; }
    // Keys typed after one that acted wait here for the next Sync (the picture that action
    // makes): the front end should lay out again soon.
    bool KeysWaiting() const { return !deferred_.empty(); }
    bool QuitRequested() const { return quit_; }
    // Ctrl+Z was pressed since the last call.
    bool TakeSuspend();

private:
    enum class HeldBy { Mouse, Key, Latch };
    struct LayerTargets {
        Ref<Node> root;
        bool popup = false;
        Rect box;
        Rect viewport;
        int contentHeight = 0;
        std::vector<Target> targets;
    };

    void OnKey(const KeyEvent& key);
    void OnMouse(const MouseEvent& mouse);
    void Activate(Node& node, KeyAction action);
    // The shown button of the topmost layer that a typed character presses, or null.
    Button* ButtonWithKey(const std::string& text) const;
    void HoldByKey(Slider& slider);
    // One click latches a bar, the next lets go of it.
    void TapBar(Slider& slider);
    // The key decides: held while down, or latched.
    bool HoldsWhileDown() const { return keyReleases_ && !tapToAct_; }
    // A dial is a slider the player sets rather than holds: a step up or down, or the value
    // under a click at `fraction` (0 … 1) of its width.
    void TurnDial(Slider& dial, int steps);
    void SetDial(Slider& dial, float fraction);
    void Hold(Slider& slider, HeldBy by);
    void ReleaseHeld();
    void SetFocus(const Ref<Node>& node);
    void MoveFocus(int step);
    void MoveFocus(int dx, int dy);
    void Scroll(int lines);
    void Type(const std::function<std::string(const std::string&)>& edit);
    void OpenPrompt();
    void ClosePrompt();
    void ToggleKeyList();
    const Target* FocusedTarget() const;
    const Target* TargetAt(int x, int y) const;
    bool IsHoldKey(const KeyEvent& key) const;
    void UpdateStatus();
    // Hands on the keys that waited for this layout; those typed before a popup that has
    // just opened are dropped.
    void DeliverDeferred(bool popupOpened);

    Post post_;  // counts into posted_
    int posted_ = 0;
    bool awaitingLayout_ = false;  // a key acted since the last Sync
    bool popupOpened_ = false;
    std::deque<KeyEvent> deferred_;
    Clock& clock_;
    ViewState state_;
    std::vector<LayerTargets> layers_;
    bool tooSmall_ = false;
    bool keyReleases_ = false;
    bool tapToAct_ = false;  // as the game said at the last input or layout
    Wording wording_ = Wording::Both;
    bool quit_ = false;
    bool suspend_ = false;
    bool promptOpen_ = false;
    bool keyListOpen_ = false;
    bool reveal_ = false;

    Ref<Node> activeRoot_;
    bool focusMain_ = false;  // the focus was last seen on a main action
    Ref<Node> seekIn_;        // a panel whose tab was chosen by its key, until it shows
    Rect focusRect_;          // where the focus last was
    // Where the focus was in each layer that has been covered by another.
    struct Remembered {
        Ref<Node> root;
        Ref<Node> focus;
        Rect rect;  // where it stood, for when it has gone by the time the layer is back
    };
    std::vector<Remembered> focusMemory_;

    Ref<Node> held_;
    Ref<Node> acted_;  // a bar a latched key held until its action emptied it
    HeldBy heldBy_ = HeldBy::Mouse;
    float lastValue_ = 0;
    int64_t lastPressMicros_ = 0;
    bool repeating_ = false;       // the latching key is being held down and repeats
    bool swallowRepeats_ = false;  // a key hold has ended under a key that may still repeat
    Ref<Node> pressed_;

    std::unique_ptr<PopupCanvas> prompt_;
    std::unique_ptr<PopupCanvas> keyList_;
};
