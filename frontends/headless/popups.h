#pragma once

#include <vector>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/popup_canvas.h"

namespace headless {

// The popups a player sees: active canvases, topmost first (higher sorting order, and of
// equal orders the later one in the tree, as drawn).
std::vector<PopupCanvas*> OpenPopups(Scene& scene);

// The topmost popup is modal: it blocks every node outside it.
bool Blocks(const PopupCanvas* top, const Node& node);
// The topmost popup when it blocks `node`, else null.
PopupCanvas* CoveringPopup(Scene& scene, const Node& node);

// The popup's parts by the names every popup uses.
Label* PopupLabel(const PopupCanvas& popup, const char* name);  // "Title", "Text", "Quality"
std::vector<Button*> PopupButtons(const PopupCanvas& popup);    // the visible ones

}  // namespace headless
