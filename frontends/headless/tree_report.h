#pragma once

#include "engine/scene.h"
#include "engine/widgets/popup_canvas.h"
#include "frontends/headless/json.h"

namespace headless {

// The scene's nodes in tree order, each with its path, kind, texts, value and flags. Only
// what a player can see, unless `hidden` asks for the inactive nodes too.
Json ScreenReport(Scene& scene, bool hidden);

// One open popup: path, sorting order, title, text, quality line and buttons.
Json PopupReport(const PopupCanvas& popup);

}  // namespace headless
