#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/popup_canvas.h"
#include "engine/widgets/slider.h"

namespace simulator {

// What a player's eyes and fingers reach on the active scene, by the player's rules: a
// hidden or disabled widget, or one under the topmost popup, cannot be touched. Every
// gesture is a frame's input followed by one fixed tick, so the screen has caught up with
// it before the next look.
class Hands {
public:
    Hands(Engine& engine, VirtualClock& clock) : engine_(engine), clock_(clock) {}

    Scene* ActiveScene() { return engine_.ActiveScene(); }
    bool InScene(std::string_view name);
    // The node at a path below the active scene ("Journal/Explore"), shown or not; null
    // when there is none.
    Node* Find(std::string_view path);
    template <class T>
    T* Find(std::string_view path) {
        return dynamic_cast<T*>(Find(path));
    }
    // On screen: live, not going, and every parent active.
    static bool Shown(const Node* node);
    // The plain text of a shown label; empty otherwise.
    std::string Read(std::string_view path);

    // Each is refused (false, nothing done) where a player could not do it.
    bool Click(Button* button);
    bool Click(std::string_view path) { return Click(Find<Button>(path)); }
    // Types text into a field, as the keyboard would: the field keeps what it takes of it.
    bool Type(std::string_view path, const std::string& text);
    // Holds the bar until it acts (it fills, or empties as it acts) or `maxTicks` pass.
    bool Hold(Slider* slider, int maxTicks = 200);
    bool Hold(std::string_view path) { return Hold(Find<Slider>(path)); }
    void Tick(int count = 1);

    // The open popups, topmost first.
    std::vector<PopupCanvas*> Popups();
    // The plain text of a popup's label ("Title", "Text").
    static std::string PopupText(const PopupCanvas& popup, const char* label);
    static Button* PopupButton(const PopupCanvas& popup, std::string_view name);
    // Taps Close on every popup; the titles they had, topmost first.
    std::vector<std::string> CloseAll();

private:
    bool Usable(const Node& node, bool interactable);
    void Deliver(std::function<void()> gesture);

    Engine& engine_;
    VirtualClock& clock_;
    // The popups as the last frame left them: only a frame opens or closes one.
    int64_t popupsFrame_ = -1;
    std::vector<PopupCanvas*> popups_;
};

}  // namespace simulator
