#pragma once

#include <string>

#include "engine/node.h"

class Messager;

// The first screen: plays its sound, tells the player about an unreadable save once, and
// takes the language.
class StartScene : public Node {
    ASHEN_NODE(StartScene, "start")
public:
    Ref<Messager> messager;

    using Node::Node;
    void OnStart() override;
    // Goes on to the main screen when a hero is stored, to the new-hero screen otherwise.
    void ChangeLanguage(const std::string& l);
    void OpenUrl(const std::string& s);
};
