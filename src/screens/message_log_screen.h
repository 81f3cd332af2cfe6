#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/widgets/label.h"
#include "engine/widgets/popup_canvas.h"

class Button;
class Scene;

// The message log on a screen of its own, above everything else while open: every entry,
// newest first, with its clock stamp, a page of entries at a time so that laying it out
// stays cheap. Parts: the Labels "Title", "Page" and "Text", the Buttons "Newer", "Older"
// and "Close".
class MessageLogScreen : public PopupCanvas {
    ASHEN_NODE(MessageLogScreen, "popup")
public:
    static constexpr int kPerPage = 25;

    Ref<Label> text;
    Ref<Label> pageText;
    Ref<Button> newer;
    Ref<Button> older;
    int page = 0;  // 0 holds the newest entries

    using PopupCanvas::PopupCanvas;

    // It opens on the newest page.
    void OnEnable() override;
    // New entries show while it is open.
    void OnFixedTick() override;
    void TurnPage(int step);

private:
    void Refresh();
    uint64_t shown_ = std::numeric_limits<uint64_t>::max();
};

// The keys that open and close the log: L on either keyboard layout.
inline const std::vector<std::string> kMessageLogKeys = {"L", "l", "Д", "д"};

// The hidden log screen "MessageLog" at the top of scene, and a button "OpenLog" under
// parent that opens it.
Button& AddMessageLog(Scene& scene, Node& parent);
