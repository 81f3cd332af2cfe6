#pragma once

#include <cstdint>
#include <limits>

#include "engine/widgets/label.h"
#include "engine/widgets/popup_canvas.h"

class Button;
class Scene;

// The message log on a screen of its own, above everything else while open: every entry,
// newest first, with its clock stamp. Parts: the Label "Title", the Label "Text" and the
// Button "Close".
class MessageLogScreen : public PopupCanvas {
    ASHEN_NODE(MessageLogScreen, "popup")
public:
    Ref<Label> text;

    using PopupCanvas::PopupCanvas;

    void OnEnable() override { Refresh(); }
    void OnFixedTick() override;

private:
    void Refresh();
    uint64_t shown_ = std::numeric_limits<uint64_t>::max();
};

// The keys that open and close the log: L on either keyboard layout.
inline const std::vector<std::string> kMessageLogKeys = {"L", "l", "Д", "д"};

// The hidden log screen "MessageLog" at the top of scene, and a button under parent that
// opens it.
Button& AddMessageLog(Scene& scene, Node& parent);
