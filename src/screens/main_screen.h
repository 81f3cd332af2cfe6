#pragma once

#include <functional>

class Scene;
class Hero;

// Other subsystems add their panels to the main screen through these parts, which run in
// the order added, after the screen's own objects exist and before anything is created.
// Add them before the main screen is built. A part's panels that defeat must close go into
// hero.loseTab->tabs, and its buttons outside them into hero.loseTab->buttons.
using MainScreenPart = std::function<void(Scene&, Hero&)>;
void AddMainScreenPart(MainScreenPart part);

void BuildMainScreen(Scene& scene);
