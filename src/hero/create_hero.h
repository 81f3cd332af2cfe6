#pragma once

#include <string>

#include "engine/node.h"

class InputField;
class Label;
class Image;

// The new-hero screen's logic: portrait and profession may change any number of times;
// EnterInfo confirms, applies the profession's bonus once, stores the hero and goes on.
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

    void OnStart() override { Refresh(); }

private:
    void Refresh();
    bool confirmed_ = false;  // a second press before the screen goes adds no second bonus
};
