#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/popup_canvas.h"

// Base of every popup kind. What the player sees is always a copy of a hidden template.
// Parts: the Label "Title" (nameText), the Label "Text" (descText), the Label "Quality"
// (qualityText) and the Button "Close", which closes the popup.
class Message : public PopupCanvas {
    ASHEN_NODE(Message, "popup")
public:
    Ref<Label> nameText;
    Ref<Label> descText;
    Ref<Label> qualityText;
    // The drawing order of the next popup of any kind: -50 .. 50, then -50 again.
    static int orderCounter;

    using PopupCanvas::PopupCanvas;

    // Takes the next drawing order and binds "Close". Kinds with a creation step of their own
    // call this first.
    void OnCreate() override;
    void CloseMessage();
};
