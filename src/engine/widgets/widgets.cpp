/*
 * Carries out the changes that code and front ends make to labels, images, sliders, buttons, input
 * fields and animated values. Setters compare the new state with the present one and call
 * ShownChanges::Note only when they differ. Slider and InputField store the new value before
 * running their handlers, so a handler that reads the widget sees the new state. The copy
 * constructors leave the handler lists out.
 */
#include <cmath>

#include "engine/engine.h"
#include "engine/shown_changes.h"
#include "engine/widgets/animated_value.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/slider.h"

namespace {
template <class Handlers, class... Args>
void Notify(const Handlers& handlers, Args&&... args) {
    // A copy, so a handler may add handlers without invalidating the loop.
    Handlers running = handlers;
    // The arguments are passed on as they are, not forwarded, so no handler can move a value away
    // from the next one.
    for (auto& handler : running)
        handler(args...);
}

// Byte length of the first `count` UTF-8 characters of `text`.
size_t Utf8Prefix(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t seen = 0; at < text.size() && seen < count; ++seen) {
        ++at;
        // Bytes of the form 10xxxxxx continue a character: for "яa" (D1 8F 61) and a count of 1
        // the result is 2. The first byte is taken whatever it is, so bad UTF-8 still moves
        // forward.
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            ++at;
    }
    return at;
}

// Sets a shown field, counting the change only when there is one.
template <class Field, class Value>
void Show(Field& field, const Value& shown) {
    if (field == shown) return;
    field = shown;
    ShownChanges::Note();
}
}  // namespace

void Label::SetText(std::string_view shown) {
    Show(text, shown);
}

void Label::SetColor(const Color& shown) {
    Show(color, shown);
}

void Label::SetDescription(std::string_view shown) {
    Show(description, shown);
}

void Image::SetPicture(const Picture& shown) {
    Show(picture, shown);
}

void Image::SetColor(const Color& shown) {
    Show(color, shown);
}

Slider::Slider(const Slider& other)
    : Node(other),
      minValue(other.minValue),
      maxValue(other.maxValue),
      interactable(other.interactable),
      mainAction(other.mainAction),
      value_(other.value_) {}

// fmax before fmin: a NaN asked for becomes the minimum.
float Slider::Value() const {
    return std::fmin(std::fmax(value_, minValue), maxValue);
}

void Slider::SetValue(float value) {
    float kept = std::fmin(std::fmax(value, minValue), maxValue);
    // The comparison is with the value as shown, not with value_. With value_ 8 and the maximum
    // since lowered to 5, SetValue(5) stores 5 but notifies nobody; storing it still matters, or
    // raising the maximum again would bring back the 8.
    float shown = Value();
    value_ = kept;
    if (kept == shown) return;
    ShownChanges::Note();
    Notify(onValueChanged, kept);
}

void Slider::SetInteractable(bool shown) {
    Show(interactable, shown);
}

void Slider::Press() {
    if (interactable && ActiveInHierarchy()) Notify(onPress);
}

void Slider::Release() {
    Notify(onRelease);
}

Button::Button(const Button& other)
    : Node(other),
      interactable(other.interactable),
      keys(other.keys),
      mainAction(other.mainAction),
      opens(other.opens) {}

void Button::SetInteractable(bool shown) {
    Show(interactable, shown);
}

void Button::Press() {
    if (interactable && ActiveInHierarchy()) Notify(onPress);
}

void Button::Release() {
    Notify(onRelease);
}

void Button::Click() {
    if (interactable && ActiveInHierarchy()) Notify(onClick);
}

InputField::InputField(const InputField& other)
    : Node(other),
      text(other.text),
      placeholder(other.placeholder),
      characterLimit(other.characterLimit),
      interactable(other.interactable),
      accepts(other.accepts) {}

std::string InputField::Accepted(std::string_view value) const {
    std::string kept;
    for (size_t at = 0; at < value.size();) {
        // No UTF-8 character is longer than four bytes, so a slice of four is enough. The length
        // is at least 1 while bytes remain, so the loop ends.
        size_t length = Utf8Prefix(std::string(value.substr(at, 4)), 1);
        std::string_view character = value.substr(at, length);
        if (!accepts || accepts(character)) kept += character;
        at += length;
    }
    // The limit counts what passed the filter: with a limit of 2 and digits refused, "a1bc" keeps
    // "ab". Cutting by characters never splits one in the middle.
    if (characterLimit > 0) kept.resize(Utf8Prefix(kept, static_cast<size_t>(characterLimit)));
    return kept;
}

void InputField::SetText(const std::string& value) {
    std::string kept = Accepted(value);
    if (kept == text) return;
    text = kept;
    ShownChanges::Note();
    // The handlers get a reference to text itself, so when one of them sets the text again, those
    // after it receive the newer text.
    Notify(onValueChanged, text);
}

void InputField::EndEdit() {
    Notify(onEndEdit, text);
}

void AnimatedValue::OnFrame() {
    // A period of zero would divide by zero below; with none set the value stands still.
    if (period <= 0) return;
    double was = position;
    position = std::fmod(position + Engine::Get().DeltaTime() * speed / period, 1.0);
    // fmod keeps the sign of what it divides, so running backwards can go below zero: 0.25 moved
    // by -0.5 gives -0.25, which becomes 0.75.
    if (position < 0) position += 1;
    if (position != was) ShownChanges::Note();
}
