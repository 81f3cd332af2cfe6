#include "frontends/terminal/input/interaction.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/inspect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/popup_canvas.h"
#include "engine/widgets/slider.h"
#include "frontends/terminal/draw/text.h"
#include "frontends/terminal/input/front_end_texts.h"

namespace {

constexpr int kWheelLines = 3;

// Without key releases a held key shows as its repeats: a press this soon after the one
// before is the key repeating, not a second press; repeats this close together mean the
// terminal's auto-repeat is running; and once they stop for this long the key is up.
constexpr int64_t kRepeatWindowMicros = 700000;
constexpr int64_t kRepeatRateMicros = 150000;
constexpr int64_t kLiftedMicros = 300000;

bool GameTapsToAct() {
    std::optional<std::string> report = Inspect::Report("tapToAct");
    return report && *report == "true";
}

// q, on either keyboard layout, asks to quit wherever nothing is being typed.
bool IsQuitLetter(std::string_view text) {
    return text == "q" || text == "Q" || text == "й" || text == "Й";
}

bool Contains(const std::vector<Target>& targets, const Node* node) {
    return std::any_of(targets.begin(), targets.end(),
                       [&](const Target& target) { return target.node.GetNode() == node; });
}

// A slider that nothing holds to act (no press handler) is one the player sets, like the
// radio's dial.
Slider* AsDial(Node* node) {
    auto* slider = dynamic_cast<Slider*>(node);
    return slider && slider->onPress.empty() ? slider : nullptr;
}

// Dials of whole units turn a unit at a time; a narrow one by a twentieth of its span.
float DialStep(const Slider& dial) {
    float span = dial.maxValue - dial.minValue;
    return span >= 2 ? 1.0f : span / 20;
}

bool Within(const Node* node, const Node* ancestor) {
    for (; node; node = node->Parent()) {
        if (node == ancestor) return true;
    }
    return false;
}

// Where the focus goes when a screen, panel or tab comes into view: its main action; under
// `within`, failing one, its first control.
const Target* MainTarget(const std::vector<Target>& targets, const Node* within = nullptr) {
    const Target* first = nullptr;
    for (const Target& target : targets) {
        if (within && !Within(target.node.GetNode(), within)) continue;
        if (target.main) return &target;
        if (!first) first = &target;
    }
    return within ? first : nullptr;
}

// The gap between two spans on one axis; 0 when they overlap.
long Gap(int start, int length, int otherStart, int otherLength) {
    return std::max({0, otherStart - (start + length), start - (otherStart + otherLength)});
}

// Where a target shows on screen, given its layer's scrolling.
Rect OnScreen(const Rect& rect, const Rect& viewport, int scroll) {
    Rect placed{rect.x + viewport.x, rect.y + viewport.y - scroll, rect.w, rect.h};
    return placed.Intersect(viewport);
}

}  // namespace

Interaction::Interaction(Post post, Clock& clock)
    : post_([this, post = std::move(post)](std::function<void()> input) {
          ++posted_;
          post(std::move(input));
      }),
      clock_(clock) {
    prompt_ = MakeQuitPrompt(
        wording_, [this] { quit_ = true; }, [this] { ClosePrompt(); });
}

void Interaction::SetWording(Wording wording) {
    if (wording == wording_) return;
    wording_ = wording;
    state_.wording = wording;
    prompt_ = MakeQuitPrompt(
        wording, [this] { quit_ = true; }, [this] { ClosePrompt(); });
    keyListOpen_ = false;
}

std::vector<const Node*> Interaction::ExtraPopups() const {
    std::vector<const Node*> popups;
    if (promptOpen_) popups.push_back(prompt_.get());
    if (keyListOpen_ && keyList_) popups.push_back(keyList_.get());
    return popups;
}

void Interaction::Sync(const Layout& layout) {
    tapToAct_ = GameTapsToAct();
    tooSmall_ = layout.tooSmall;
    if (tooSmall_) {
        // Nothing can be seen or let go of: a hold ends here, and keys meant for the screen
        // as it was are let go too.
        ReleaseHeld();
        pressed_ = {};
        deferred_.clear();
        awaitingLayout_ = false;
        return;
    }
    layers_.clear();
    for (const Layer& layer : layout.layers)
        layers_.push_back({layer.root, layer.popup, layer.box, layer.viewport, layer.contentHeight,
                           layer.targets});
    const LayerTargets& top = layers_.back();

    bool fresh = false;
    bool firstLook = false;  // a screen seen for the first time
    if (top.root.GetNode() != activeRoot_.GetNode()) {
        // Another layer took the input (a popup opened or closed, the scene changed):
        // remember where the focus was, and go back there when that layer comes back.
        std::erase_if(focusMemory_, [&](const Remembered& entry) {
            return !entry.root || entry.root.GetNode() == activeRoot_.GetNode();
        });
        if (activeRoot_) focusMemory_.push_back({activeRoot_, state_.focus, focusRect_});
        activeRoot_ = top.root;
        state_.focus = {};
        focusRect_ = {};
        for (const Remembered& entry : focusMemory_) {
            if (entry.root.GetNode() != top.root.GetNode()) continue;
            state_.focus = entry.focus;
            focusRect_ = entry.rect;
        }
        state_.popupScroll = 0;
        firstLook = !state_.focus && !top.popup;
        reveal_ = true;
        // The quit prompt opens on its safe choice every time: an Enter meant for the screen
        // stays.
        if (top.root.GetNode() == prompt_.get()) {
            if (Button* stay = CloseButton(*prompt_)) state_.focus = Ref<Node>(stay);
        }
        fresh = !Contains(top.targets, state_.focus.GetNode());
        if (fresh && !top.popup) state_.screenScroll = 0;  // a new scene starts at its top
    }
    if (!Contains(top.targets, state_.focus.GetNode())) {
        // The focused widget went away (a tab closed, a cell emptied): the nearest one to
        // where it was takes over, so the view does not jump. Edge to edge, and of equal
        // ones the first: a wide bar that gives way to a row of buttons hands the focus to
        // the first of them (the defeat panel's Continue, not its New hero).
        const Target* nearest = nullptr;
        long best = 0;
        for (const Target& target : top.targets) {
            // What replaces a control grows down from where it stood (a lock's box in place
            // of the explore bar): a row above counts double, so its Pick wins over the tabs.
            long rows = Gap(target.rect.y, target.rect.h, focusRect_.y, focusRect_.h);
            if (target.rect.Bottom() <= focusRect_.y) rows *= 2;
            long distance =
                4L * rows + Gap(target.rect.x, target.rect.w, focusRect_.x, focusRect_.w);
            if (!nearest || distance < best) {
                nearest = &target;
                best = distance;
            }
        }
        state_.focus = nearest ? nearest->node : Ref<Node>();
        // A new screen opens on its main action, and a main action that goes (Explore as a
        // fight starts, Attack as it ends) hands the focus to the one that takes its place,
        // rather than to the sound switch or the radio beside it.
        const Target* main = firstLook || focusMain_ ? MainTarget(top.targets) : nullptr;
        if (main) state_.focus = main->node;
        // Else a new screen opens on its first hold-to-act bar.
        if (firstLook && !main) {
            for (const Target& target : top.targets) {
                auto* bar = dynamic_cast<Slider*>(target.node.GetNode());
                if (!bar || AsDial(bar)) continue;
                state_.focus = target.node;
                break;
            }
        }
        reveal_ = true;
    }
    // A tab chosen by its key: the focus goes into its panel once the panel shows.
    if (Node* panel = seekIn_.GetNode()) {
        const Target* main = panel->ActiveInHierarchy() ? MainTarget(top.targets, panel) : nullptr;
        if (main) SetFocus(main->node);
        seekIn_ = {};
    }
    if (const Target* focused = FocusedTarget()) {
        focusMain_ = focused->main;
        // A focused button that moved (the map grew under it) is kept in view.
        if (!(focused->rect == focusRect_)) reveal_ = true;
        focusRect_ = focused->rect;
    }
    // A popup that just opened shows from its top, even when its buttons are below the fold.
    if (fresh && top.popup) reveal_ = false;
    bool popupOpened = fresh && top.popup;
    popupOpened_ = popupOpened_ || popupOpened;

    if (auto* slider = dynamic_cast<Slider*>(held_.GetNode())) {
        // A key still held down when its bar is gone or emptied by its action keeps
        // repeating: those repeats must not press what takes the focus (a lock's Pick, an
        // event's first choice, Attack).
        bool byKey = heldBy_ != HeldBy::Mouse;
        if (!Contains(top.targets, slider)) {
            ReleaseHeld();
            swallowRepeats_ = byKey;
        } else if (heldBy_ == HeldBy::Latch && slider->Value() < lastValue_) {
            // The action emptied the slider: a latched key hold ends with it.
            ReleaseHeld();
            swallowRepeats_ = true;
            acted_ = Ref<Node>(slider);
        } else if (heldBy_ == HeldBy::Latch && repeating_ &&
                   clock_.NowMicros() - lastPressMicros_ > kLiftedMicros) {
            ReleaseHeld();  // the repeats stopped: the key is up
        } else {
            lastValue_ = slider->Value();
        }
    } else {
        held_ = {};
    }
    state_.held = held_;

    auto clamp = [](int& scroll, const LayerTargets& layer) {
        scroll = std::clamp(scroll, 0, std::max(0, layer.contentHeight - layer.viewport.h));
    };
    clamp(state_.screenScroll, layers_.front());
    if (top.popup) clamp(state_.popupScroll, top);
    if (reveal_) {
        reveal_ = false;
        int& scroll = top.popup ? state_.popupScroll : state_.screenScroll;
        if (const Target* focused = FocusedTarget()) {
            if (focused->rect.y < scroll) scroll = focused->rect.y;
            if (focused->rect.Bottom() > scroll + top.viewport.h) {
                scroll = focused->rect.Bottom() - top.viewport.h;
            }
        }
    }
    UpdateStatus();
    DeliverDeferred(popupOpened);
}

void Interaction::DeliverDeferred(bool popupOpened) {
    awaitingLayout_ = false;
    std::deque<KeyEvent> keys;
    keys.swap(deferred_);
    for (const KeyEvent& key : keys) {
        // Typed before the popup was drawn: not for it. A key coming up still counts, so
        // no hold stays on.
        if (popupOpened && key.action != KeyAction::Release) continue;
        Handle(key);
    }
}

void Interaction::UpdateStatus() {
    Node* focus = state_.focus.GetNode();
    Hint hint = Hint::Move;
    if (promptOpen_) {
        hint = Hint::QuitPrompt;
    } else if (AsDial(focus)) {
        hint = Hint::Turn;
    } else if (dynamic_cast<Slider*>(focus)) {
        bool latched = held_.GetNode() == focus && heldBy_ == HeldBy::Latch;
        hint = HoldsWhileDown()            ? Hint::Hold
               : latched                   ? Hint::Holding
               : acted_.GetNode() == focus ? Hint::Acted
                                           : Hint::Latch;
    } else if (dynamic_cast<InputField*>(focus)) {
        hint = Hint::Type;
    }
    state_.status = KeyHints(hint, layers_.size() > 1, wording_);
    // A name cut short on its button is read whole down here while the button has the focus.
    const Target* focused = promptOpen_ ? nullptr : FocusedTarget();
    if (focused && !focused->wholeText.empty())
        state_.status.insert(state_.status.begin(), KeyHint{focused->wholeText, 0});
}

void Interaction::Handle(const InputEvent& event) {
    tapToAct_ = GameTapsToAct();
    if (auto* key = std::get_if<KeyEvent>(&event)) {
        // A key typed after one that acted waits for the picture that action makes: it was
        // meant for what the player saw, so it must not reach a popup that opens meanwhile.
        bool now = key->key == Key::Interrupt || key->key == Key::Suspend;
        if (!now && (awaitingLayout_ || !deferred_.empty())) {
            deferred_.push_back(*key);
            return;
        }
        int before = posted_;
        OnKey(*key);
        awaitingLayout_ = posted_ != before;
    } else if (auto* mouse = std::get_if<MouseEvent>(&event)) {
        if (!tooSmall_ && !layers_.empty()) OnMouse(*mouse);
    } else if (auto* flags = std::get_if<KeyboardFlags>(&event)) {
        constexpr int kReportsEventTypes = 2;
        keyReleases_ = flags->flags & kReportsEventTypes;
    }
    if (!tooSmall_ && !layers_.empty()) UpdateStatus();
}

bool Interaction::TakePopupOpened() {
    bool was = popupOpened_;
    popupOpened_ = false;
    return was;
}

void Interaction::HandleTypedAhead(const InputEvent& event) {
    auto* key = std::get_if<KeyEvent>(&event);
    auto* mouse = std::get_if<MouseEvent>(&event);
    bool comingUp =
        (key && key->action == KeyAction::Release) || (mouse && mouse->kind == MouseEvent::Release);
    bool fromOutside = key && (key->key == Key::Interrupt || key->key == Key::Suspend);
    if (comingUp || fromOutside || std::holds_alternative<KeyboardFlags>(event)) Handle(event);
}

bool Interaction::IsHoldKey(const KeyEvent& key) const {
    return key.key == Key::Enter || (key.key == Key::Text && key.text == " ");
}

void Interaction::OnKey(const KeyEvent& key) {
    if (key.key == Key::Interrupt) {
        quit_ = true;
        return;
    }
    if (key.key == Key::Suspend) {
        // No key can come up while the game is stopped: a hold ends here.
        ReleaseHeld();
        suspend_ = true;
        return;
    }
    if (key.action == KeyAction::Release) {
        if (!IsHoldKey(key)) return;
        swallowRepeats_ = false;  // it is up: the next press is a fresh one
        if (held_ && heldBy_ == HeldBy::Key) ReleaseHeld();
        return;
    }
    if (tooSmall_ || layers_.empty()) return;
    if (swallowRepeats_ && IsHoldKey(key)) {
        int64_t now = clock_.NowMicros();
        bool repeat = key.action == KeyAction::Repeat || now - lastPressMicros_ < kRepeatRateMicros;
        lastPressMicros_ = now;
        if (repeat) return;
        swallowRepeats_ = false;  // a pause: the key came up, and this is a fresh press
    }
    Node* focus = state_.focus.GetNode();
    auto* input = dynamic_cast<InputField*>(focus);
    switch (key.key) {
        case Key::F10:
        case Key::Quit:
            return OpenPrompt();
        case Key::F1:
            return ToggleKeyList();
        case Key::Escape:
            if (held_ && heldBy_ != HeldBy::Mouse) return ReleaseHeld();
            if (keyListOpen_) return ToggleKeyList();
            if (promptOpen_) return ClosePrompt();
            if (layers_.back().popup) {
                auto* popup = dynamic_cast<PopupCanvas*>(layers_.back().root.GetNode());
                Button* close = popup ? CloseButton(*popup) : nullptr;
                if (close) Activate(*close, KeyAction::Press);
                return;
            }
            return OpenPrompt();
        case Key::Tab:
            return MoveFocus(1);
        case Key::BackTab:
            return MoveFocus(-1);
        case Key::Up:
            return MoveFocus(0, -1);
        case Key::Down:
            return MoveFocus(0, 1);
        case Key::Left:
            if (Slider* dial = AsDial(focus)) return TurnDial(*dial, -1);
            return MoveFocus(-1, 0);
        case Key::Right:
            if (Slider* dial = AsDial(focus)) return TurnDial(*dial, 1);
            return MoveFocus(1, 0);
        case Key::PageUp:
            return Scroll(-std::max(1, layers_.back().viewport.h - 1));
        case Key::PageDown:
            return Scroll(std::max(1, layers_.back().viewport.h - 1));
        case Key::Home:
            return Scroll(-INT_MAX / 2);
        case Key::End:
            return Scroll(INT_MAX / 2);
        case Key::Backspace:
            if (input) Type([](const std::string& text) { return DropLastCharacter(text); });
            return;
        case Key::Enter:
            if (focus) Activate(*focus, key.action);
            return;
        case Key::Text:
            if (input) {
                std::string typed = key.text;
                Type([typed](const std::string& text) { return text + typed; });
            } else if (key.text == " ") {
                if (focus) Activate(*focus, key.action);
            } else if (key.text == "?") {
                ToggleKeyList();
            } else if (Button* button =
                           promptOpen_ || keyListOpen_ ? nullptr : ButtonWithKey(key.text)) {
                Activate(*button, key.action);
                if (key.action == KeyAction::Press && button->opens) seekIn_ = button->opens;
            } else if (!promptOpen_ && IsQuitLetter(key.text)) {
                OpenPrompt();
            } else if (promptOpen_ && !keyListOpen_) {
                // The prompt names the Y and N keys: on the Russian layout they type н and
                // т, so those answer the same, whatever н might be short for.
                static constexpr std::string_view kYes[] = {"y", "Y", "н", "Н"};
                static constexpr std::string_view kNo[] = {"n", "N", "т", "Т"};
                for (std::string_view yes : kYes) {
                    if (key.text == yes) quit_ = true;
                }
                for (std::string_view no : kNo) {
                    if (key.text == no) ClosePrompt();
                }
            }
            return;
        default:
            return;
    }
}

Button* Interaction::ButtonWithKey(const std::string& text) const {
    if (layers_.empty()) return nullptr;
    for (const Target& target : layers_.back().targets) {
        auto* button = dynamic_cast<Button*>(target.node.GetNode());
        if (!button) continue;
        for (const std::string& key : button->keys) {
            if (key == text) return button;
        }
    }
    return nullptr;
}

void Interaction::Activate(Node& node, KeyAction action) {
    if (AsDial(&node)) return;  // nothing to hold: the arrows turn it
    if (auto* slider = dynamic_cast<Slider*>(&node)) {
        if (action == KeyAction::Press) HoldByKey(*slider);
        return;
    }
    if (action != KeyAction::Press) return;
    if (auto* button = dynamic_cast<Button*>(&node)) {
        Ref<Button> ref(button);
        post_([ref] {
            if (!ref) return;
            ref->Press();
            if (ref) ref->Release();
            if (ref) ref->Click();
        });
    } else if (auto* input = dynamic_cast<InputField*>(&node)) {
        Ref<InputField> ref(input);
        post_([ref] {
            if (ref) ref->EndEdit();
        });
        // The name is given: the keys go on to what follows (a number typed next picks a
        // portrait instead of joining the name).
        MoveFocus(1);
    }
}

void Interaction::HoldByKey(Slider& slider) {
    int64_t now = clock_.NowMicros();
    int64_t gap = now - lastPressMicros_;
    lastPressMicros_ = now;
    if (held_.GetNode() != &slider) {
        Hold(slider, HoldsWhileDown() ? HeldBy::Key : HeldBy::Latch);
        repeating_ = false;
        return;
    }
    // With key releases this is the key repeating and its release lets go.
    if (HoldsWhileDown()) return;
    // Without them a press this soon is the key repeating; with them a repeat never comes
    // here, so a press is a second one.
    if (!keyReleases_ && gap < kRepeatWindowMicros) {
        if (gap < kRepeatRateMicros) repeating_ = true;
        return;
    }
    ReleaseHeld();  // a second press lets go
}

void Interaction::TapBar(Slider& slider) {
    if (held_.GetNode() == &slider) return ReleaseHeld();
    Hold(slider, HeldBy::Latch);
    repeating_ = false;
}

void Interaction::TurnDial(Slider& dial, int steps) {
    Ref<Slider> ref(dial);
    post_([ref, steps] {
        if (ref && ref->interactable) ref->SetValue(ref->Value() + DialStep(*ref) * steps);
    });
}

void Interaction::SetDial(Slider& dial, float fraction) {
    Ref<Slider> ref(dial);
    post_([ref, fraction] {
        if (!ref || !ref->interactable) return;
        float step = DialStep(*ref);
        float span = ref->maxValue - ref->minValue;
        ref->SetValue(ref->minValue + std::round(fraction * span / step) * step);
    });
}

void Interaction::Hold(Slider& slider, HeldBy by) {
    ReleaseHeld();
    acted_ = {};
    Ref<Slider> ref(slider);
    post_([ref] {
        if (ref) ref->Press();
    });
    held_ = Ref<Node>(&slider);
    heldBy_ = by;
    lastValue_ = slider.Value();
    state_.held = held_;
}

void Interaction::ReleaseHeld() {
    if (auto* slider = dynamic_cast<Slider*>(held_.GetNode())) {
        Ref<Slider> ref(slider);
        post_([ref] {
            if (ref) ref->Release();
        });
    }
    held_ = {};
    state_.held = {};
}

bool Interaction::TakeSuspend() {
    bool was = suspend_;
    suspend_ = false;
    return was;
}

void Interaction::SetFocus(const Ref<Node>& node) {
    acted_ = {};
    if (held_ && heldBy_ != HeldBy::Mouse && held_.GetNode() != node.GetNode()) ReleaseHeld();
    state_.focus = node;
    reveal_ = true;
}

const Target* Interaction::FocusedTarget() const {
    if (layers_.empty()) return nullptr;
    for (const Target& target : layers_.back().targets) {
        if (target.node.GetNode() == state_.focus.GetNode()) return &target;
    }
    return nullptr;
}

void Interaction::MoveFocus(int step) {
    const std::vector<Target>& targets = layers_.back().targets;
    if (targets.empty()) return;
    const Target* focused = FocusedTarget();
    int count = static_cast<int>(targets.size());
    int at = focused ? static_cast<int>(focused - targets.data()) : (step > 0 ? -1 : 0);
    SetFocus(targets[static_cast<size_t>(((at + step) % count + count) % count)].node);
}

void Interaction::MoveFocus(int dx, int dy) {
    const std::vector<Target>& targets = layers_.back().targets;
    const Target* focused = FocusedTarget();
    if (!focused) return MoveFocus(dx + dy > 0 ? 1 : -1);
    // One rule: ← → go to the nearest control that shares a row with the focused one (and
    // nowhere when none does); ↑ ↓ go to the nearest row of controls that way, and in it to
    // the control closest across. Distances are edge to edge, centres breaking ties.
    auto centre = [](const Rect& rect, int axis) {
        return axis == 0 ? 2 * rect.x + rect.w : 2 * rect.y + rect.h;
    };
    int alongAxis = dx != 0 ? 0 : 1;
    int acrossAxis = 1 - alongAxis;
    auto span = [](const Rect& rect, int axis) {
        return axis == 0 ? std::pair{rect.x, rect.w} : std::pair{rect.y, rect.h};
    };
    const Target* best = nullptr;
    std::tuple<long, long, long> bestScore;
    for (const Target& target : targets) {
        if (&target == focused) continue;
        int direction = dx != 0 ? dx : dy;
        int along = (centre(target.rect, alongAxis) - centre(focused->rect, alongAxis)) * direction;
        bool ahead = dx != 0 ? (dx > 0 ? target.rect.x >= focused->rect.Right()
                                       : target.rect.Right() <= focused->rect.x)
                             : (dy > 0 ? target.rect.y >= focused->rect.Bottom()
                                       : target.rect.Bottom() <= focused->rect.y);
        if (!ahead || along <= 0) continue;
        auto [from, fromLength] = span(focused->rect, alongAxis);
        auto [to, toLength] = span(target.rect, alongAxis);
        auto [fromAcross, fromAcrossLength] = span(focused->rect, acrossAxis);
        auto [toAcross, toAcrossLength] = span(target.rect, acrossAxis);
        long across = Gap(fromAcross, fromAcrossLength, toAcross, toAcrossLength);
        if (across > 0 && dx != 0) continue;
        long centres =
            std::abs(centre(target.rect, acrossAxis) - centre(focused->rect, acrossAxis));
        std::tuple<long, long, long> score{Gap(from, fromLength, to, toLength), across, centres};
        if (!best || score < bestScore) {
            best = &target;
            bestScore = score;
        }
    }
    if (best) {
        SetFocus(best->node);
    } else if (dy != 0) {
        // Nothing further that way in a single column of widgets: step through them in order.
        int step = dy;
        int at = static_cast<int>(focused - targets.data()) + step;
        if (at >= 0 && at < static_cast<int>(targets.size())) {
            SetFocus(targets[static_cast<size_t>(at)].node);
        } else {
            Scroll(step * kWheelLines);
        }
    }
}

void Interaction::Scroll(int lines) {
    int& scroll = layers_.back().popup ? state_.popupScroll : state_.screenScroll;
    long moved = static_cast<long>(scroll) + lines;
    const LayerTargets& top = layers_.back();
    scroll = static_cast<int>(
        std::clamp<long>(moved, 0, std::max(0, top.contentHeight - top.viewport.h)));
}

void Interaction::Type(const std::function<std::string(const std::string&)>& edit) {
    auto* input = dynamic_cast<InputField*>(state_.focus.GetNode());
    if (!input || !input->interactable) return;
    Ref<InputField> ref(input);
    post_([ref, edit] {
        if (ref) ref->SetText(edit(ref->text));
    });
}

void Interaction::OpenPrompt() {
    if (promptOpen_) return;
    if (held_ && heldBy_ != HeldBy::Mouse) ReleaseHeld();
    // Worded when it opens: the store may have stopped or started keeping since.
    if (auto* text = prompt_->Find<Label>("Text")) text->SetText(QuitPromptText(wording_));
    promptOpen_ = true;
}

void Interaction::ClosePrompt() {
    promptOpen_ = false;
}

void Interaction::ToggleKeyList() {
    if (keyListOpen_) {
        keyListOpen_ = false;
        return;
    }
    // Made afresh each time, for the screen as it is now.
    KeyListContext context;
    context.keyReleases = keyReleases_;
    context.tapToAct = tapToAct_;
    context.popupOpen = layers_.size() > 1;
    for (const Target& target : layers_.back().targets) {
        if (AsDial(target.node.GetNode())) {
            context.dials = true;
        } else if (dynamic_cast<Slider*>(target.node.GetNode())) {
            context.bars = true;
        }
        if (dynamic_cast<InputField*>(target.node.GetNode())) context.textFields = true;
        auto* button = dynamic_cast<Button*>(target.node.GetNode());
        if (button && !button->keys.empty()) context.letterKeys = true;
    }
    if (held_ && heldBy_ != HeldBy::Mouse) ReleaseHeld();
    keyList_ = MakeKeyList(wording_, context, [this] { keyListOpen_ = false; });
    keyListOpen_ = true;
}

const Target* Interaction::TargetAt(int x, int y) const {
    const LayerTargets& top = layers_.back();
    int scroll = top.popup ? state_.popupScroll : state_.screenScroll;
    for (const Target& target : top.targets) {
        if (OnScreen(target.rect, top.viewport, scroll).Contains(x, y)) return &target;
    }
    return nullptr;
}

void Interaction::OnMouse(const MouseEvent& mouse) {
    switch (mouse.kind) {
        case MouseEvent::WheelUp:
            return Scroll(-kWheelLines);
        case MouseEvent::WheelDown:
            return Scroll(kWheelLines);
        case MouseEvent::Press: {
            if (mouse.button != 0) return;
            const Target* hit = TargetAt(mouse.x, mouse.y);
            if (!hit) return;
            Ref<Node> node = hit->node;
            SetFocus(node);
            if (Slider* dial = AsDial(node.GetNode())) {
                // The dial's ends are its first and last cells.
                const LayerTargets& top = layers_.back();
                int scroll = top.popup ? state_.popupScroll : state_.screenScroll;
                Rect placed{hit->rect.x + top.viewport.x, hit->rect.y + top.viewport.y - scroll,
                            hit->rect.w, hit->rect.h};
                float fraction = static_cast<float>(mouse.x - placed.x) / std::max(1, placed.w - 1);
                SetDial(*dial, std::clamp(fraction, 0.0f, 1.0f));
            } else if (auto* slider = dynamic_cast<Slider*>(node.GetNode())) {
                if (tapToAct_) {
                    TapBar(*slider);
                } else {
                    Hold(*slider, HeldBy::Mouse);
                }
            } else if (auto* button = dynamic_cast<Button*>(node.GetNode())) {
                Ref<Button> ref(button);
                post_([ref] {
                    if (ref) ref->Press();
                });
                pressed_ = node;
            }
            return;
        }
        case MouseEvent::Release: {
            if (mouse.button != 0) return;
            if (held_ && heldBy_ == HeldBy::Mouse) ReleaseHeld();
            if (auto* button = dynamic_cast<Button*>(pressed_.GetNode())) {
                // A click is a press and a release over the same button.
                const Target* hit = TargetAt(mouse.x, mouse.y);
                bool over = hit && hit->node.GetNode() == button;
                Ref<Button> ref(button);
                post_([ref, over] {
                    if (ref) ref->Release();
                    if (ref && over) ref->Click();
                });
            }
            pressed_ = {};
            return;
        }
    }
}
