#pragma once

#include <string>

#include "engine/node.h"

class Messager;

// A fixed message behind a button (help texts and the like), in the current language.
class MessagerComponent : public Node {
    ASHEN_NODE(MessagerComponent, "fixed-message")
public:
    std::string nameRus;
    std::string nameEng;
    std::string descRus;
    std::string descEng;

    using Node::Node;
    void OnStart() override;
    void SendStandartMessage();

private:
    Ref<Messager> messager;
};
