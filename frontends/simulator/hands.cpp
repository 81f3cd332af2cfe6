/*
 * Turns gestures into engine input and reads back what the screen shows. A gesture on a widget
 * first has to pass Usable, then goes to the engine as a posted closure, followed by a frame and a
 * tick. Widgets are kept in a Ref across that step, because an action may destroy the widget it
 * touches. The popup list is cached by frame number, and both Usable and CloseAll work from it.
 */
#include "frontends/simulator/hands.h"

#include "engine/scene.h"
#include "frontends/headless/popups.h"

namespace simulator {

bool Hands::InScene(std::string_view name) {
    Scene* scene = ActiveScene();
    return scene && scene->name == name;
}

Node* Hands::Find(std::string_view path) {
    Scene* scene = ActiveScene();
    return scene ? scene->Find(path) : nullptr;
}

bool Hands::Shown(const Node* node) {
    return node && node->IsLive() && !node->IsDestroyRequested() && node->ActiveInHierarchy();
}

std::string Hands::Read(std::string_view path) {
    auto* label = Find<Label>(path);
    return Shown(label) ? label->PlainText() : std::string();
}

bool Hands::Usable(const Node& node, bool interactable) {
    if (!Shown(&node) || !interactable) return false;
    // The front popup alone is passed on to decide on blocking; null stands for no open popup.
    std::vector<PopupCanvas*> open = Popups();
    return !headless::Blocks(open.empty() ? nullptr : open.front(), node);
}

void Hands::Deliver(std::function<void()> gesture) {
    engine_.PostInput(std::move(gesture));
    engine_.RunFrame();
    engine_.StepTick(clock_);
}

bool Hands::Type(std::string_view path, const std::string& text) {
    auto* field = Find<InputField>(path);
    if (!field || !Usable(*field, field->interactable)) return false;
    Ref<InputField> alive(field);
    Deliver([alive, text] {
        if (alive) alive->SetText(text);
        // The field is tested again, since SetText may have led to its destruction.
        if (alive) alive->EndEdit();
    });
    return true;
}

bool Hands::Click(Button* button) {
    if (!button || !Usable(*button, button->interactable)) return false;
    Ref<Button> alive(button);
    Deliver([alive] {
        if (alive) alive->Press();
        if (alive) alive->Release();
        if (alive) alive->Click();
    });
    return true;
}

// True means that the hold began, not that the bar acted: a bar that stands still runs to maxTicks
// and is then released. With a maximum of 1, readings of 0.4, 0.8 and 0.1 end the hold at 0.1,
// because the value fell.
bool Hands::Hold(Slider* slider, int maxTicks) {
    if (!slider || !Usable(*slider, slider->interactable)) return false;
    Ref<Slider> held(slider);
    engine_.PostInput([held] { held->Press(); });
    engine_.RunFrame();
    float last = held->Value();
    for (int tick = 0; tick < maxTicks && held; ++tick) {
        engine_.StepTick(clock_);
        if (!held) break;
        float now = held->Value();
        // Full, or emptied by its own action: either way the bar has done its work.
        if (now >= held->maxValue || now < last) break;
        last = now;
    }
    if (held)
        Deliver([held] {
            if (held) held->Release();
        });
    return true;
}

void Hands::Tick(int count) {
    for (int i = 0; i < count; ++i)
        engine_.StepTick(clock_);
}

std::vector<PopupCanvas*> Hands::Popups() {
    if (popupsFrame_ != engine_.FrameCount()) {
        Scene* scene = ActiveScene();
        popups_ = scene ? headless::OpenPopups(*scene) : std::vector<PopupCanvas*>{};
        popupsFrame_ = engine_.FrameCount();
    }
    return popups_;
}

std::string Hands::PopupText(const PopupCanvas& popup, const char* label) {
    Label* found = headless::PopupLabel(popup, label);
    return found ? found->PlainText() : std::string();
}

Button* Hands::PopupButton(const PopupCanvas& popup, std::string_view name) {
    for (Button* button : headless::PopupButtons(popup)) {
        if (button->name == name) return button;
    }
    return nullptr;
}

// The title is read before the click, which may destroy the popup. A refused click ends the loop,
// as the same popup would otherwise come up again and again; its title is then in the list
// although it stayed open.
std::vector<std::string> Hands::CloseAll() {
    std::vector<std::string> titles;
    for (std::vector<PopupCanvas*> open = Popups(); !open.empty(); open = Popups()) {
        titles.push_back(PopupText(*open.front(), "Title"));
        if (!Click(CloseButton(*open.front()))) break;
    }
    return titles;
}

}  // namespace simulator
