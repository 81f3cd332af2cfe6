#pragma once

#include <string>
#include <string_view>

#include "engine/node.h"

class InputField;
class Label;
class Image;

// The new-hero screen's logic: portrait and profession may change any number of times;
// EnterInfo confirms, applies the profession's bonus once, stores the hero and goes on. A
// name is Latin and Cyrillic letters, digits, spaces and the marks in names (- ' ’ .), and
// it must hold more than spaces: a blank one is refused with a popup.
class CreateHero : public Node {
    ASHEN_NODE(CreateHero, "create-hero")
public:
    Ref<InputField> player_name;  // the name input
    Ref<Image> portrait;          // the chosen portrait
    Ref<Label> proffText;         // the chosen profession and what it gives

    using Node::Node;

    void ChangeSkin(const std::string& s);
    void ChangeProff(const std::string& s);
    void EnterInfo();
    // One UTF-8 character that a name may hold.
    static bool NameCharacter(std::string_view character);

    void OnStart() override { Refresh(); }

private:
    void Refresh();
    bool confirmed_ = false;  // a second press before the screen goes adds no second bonus
};
