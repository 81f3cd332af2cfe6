#include <cfloat>
#include <functional>
#include <string_view>

#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "frontends/headless/node_paths.h"
#include "frontends/headless/operations.h"
#include "frontends/headless/popups.h"

// The bot may do what a player can and no more: a hidden or disabled widget, or one under
// the topmost popup, refuses the gesture. Only lifting a finger is always allowed, since a
// popup may open while a slider is held.

namespace headless {

namespace {

Node& Target(Session& session, const Command& command) {
    std::string path = command.Text("path", kMaxTextBytes);
    Node* node = Resolve(session.ActiveScene(), path);
    if (!node) throw CommandError("no node at " + Quote(path));
    return *node;
}

template <class Widget>
Widget& TargetOf(Session& session, const Command& command, const char* wanted) {
    Node& node = Target(session, command);
    auto* widget = dynamic_cast<Widget*>(&node);
    if (!widget)
        throw CommandError("\"" + AddressOf(node) + "\" is of kind \"" + node.KindName() +
                           "\", not " + wanted);
    return *widget;
}

void CheckUsable(Session& session, const Node& node, bool interactable) {
    if (!node.ActiveInHierarchy()) throw CommandError("\"" + AddressOf(node) + "\" is hidden");
    if (!interactable) throw CommandError("\"" + AddressOf(node) + "\" is not interactable");
    if (PopupCanvas* popup = CoveringPopup(session.ActiveScene(), node))
        throw CommandError("\"" + AddressOf(node) + "\" is under the popup \"" + AddressOf(*popup) +
                           "\"");
}

// A gesture reaches the game as a frame's input; that frame runs on a clock standing still,
// so its end-of-frame work (destruction, a scene change) is in the gesture's own answer.
void Deliver(Session& session, std::function<void()> gesture) {
    session.engine.PostInput(std::move(gesture));
    session.engine.RunFrame();
}

// A tap: press and release over the button, then its click.
void Tap(Button& button) {
    Ref<Button> alive(button);
    button.Press();
    if (alive) alive->Release();
    if (alive) alive->Click();
}

// A hold-to-act bar is a slider driven by a child of kind "hold".
bool HoldsToAct(const Slider& slider) {
    for (const auto& child : slider.Children()) {
        if (std::string_view(child->KindName()) == "hold") return true;
    }
    return false;
}

// Press and release take a button or a slider.
struct Pointer {
    Node* node;
    Button* button;
    Slider* slider;
    bool Interactable() const { return button ? button->interactable : slider->interactable; }
};

Pointer PointerTarget(Session& session, const Command& command) {
    Node& node = Target(session, command);
    Pointer pointer{&node, dynamic_cast<Button*>(&node), dynamic_cast<Slider*>(&node)};
    if (!pointer.button && !pointer.slider)
        throw CommandError("\"" + AddressOf(node) + "\" is of kind \"" + node.KindName() +
                           "\", not a button or slider");
    return pointer;
}

}  // namespace

Json Press(Session& session, const Command& command) {
    Pointer pointer = PointerTarget(session, command);
    CheckUsable(session, *pointer.node, pointer.Interactable());
    Deliver(session, [pointer] {
        if (pointer.button) pointer.button->Press();
        if (pointer.slider) pointer.slider->Press();
    });
    return session.Progress();
}

Json Release(Session& session, const Command& command) {
    Pointer pointer = PointerTarget(session, command);
    Deliver(session, [pointer] {
        if (pointer.button) pointer.button->Release();
        if (pointer.slider) pointer.slider->Release();
    });
    return session.Progress();
}

Json Click(Session& session, const Command& command) {
    Button& button = TargetOf<Button>(session, command, "a button");
    CheckUsable(session, button, button.interactable);
    Deliver(session, [&button] { Tap(button); });
    return session.Progress();
}

Json Hold(Session& session, const Command& command) {
    Slider& slider = TargetOf<Slider>(session, command, "a slider");
    int64_t ticks = command.Count("ticks", kMaxTicks);
    CheckUsable(session, slider, slider.interactable);
    Ref<Slider> held(slider);
    Deliver(session, [held] { held->Press(); });
    for (int64_t i = 0; i < ticks && held; ++i)
        session.engine.StepTick(session.clock);
    bool released = static_cast<bool>(held);
    if (released)
        Deliver(session, [held] {
            if (held) held->Release();
        });
    Json answer = session.Progress();
    answer["released"] = released;
    answer["value"] = held ? FloatJson(held->Value()) : Json(nullptr);
    return answer;
}

Json Set(Session& session, const Command& command) {
    Slider& slider = TargetOf<Slider>(session, command, "a slider");
    // A float is all a slider holds; a wider double would not convert.
    float value = static_cast<float>(command.Number("value", -FLT_MAX, FLT_MAX));
    CheckUsable(session, slider, slider.interactable);
    // A player fills such a bar only by holding it, tick by tick.
    if (HoldsToAct(slider))
        throw CommandError("\"" + AddressOf(slider) + "\" is a hold-to-act bar: hold it instead");
    Ref<Slider> set(slider);
    Deliver(session, [set, value] { set->SetValue(value); });
    Json answer = session.Progress();
    answer["value"] = set ? FloatJson(set->Value()) : Json(nullptr);
    return answer;
}

// Typing ends the edit too, as a player leaving the field does.
Json Type(Session& session, const Command& command) {
    InputField& field = TargetOf<InputField>(session, command, "an input field");
    std::string text = command.Text("text", kMaxTextBytes);
    CheckUsable(session, field, field.interactable);
    Ref<InputField> typed(field);
    Deliver(session, [typed, text] {
        typed->SetText(text);
        if (typed) typed->EndEdit();
    });
    Json answer = session.Progress();
    answer["text"] = typed ? Json(typed->text) : Json(nullptr);
    return answer;
}

Json Close(Session& session, const Command&) {
    std::vector<PopupCanvas*> open = OpenPopups(session.ActiveScene());
    if (open.empty()) throw CommandError("no popup is open");
    std::string path = AddressOf(*open.front());
    Button* close = CloseButton(*open.front());
    if (!close) throw CommandError("the popup \"" + path + "\" has no Close button");
    if (!close->interactable)
        throw CommandError("the Close button of \"" + path + "\" is not interactable");
    Deliver(session, [close] { Tap(*close); });
    Json answer = session.Progress();
    answer["closed"] = path;
    answer["open"] = OpenPopups(session.ActiveScene()).size();
    return answer;
}

}  // namespace headless
