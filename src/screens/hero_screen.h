#pragma once

class Scene;

// The new-hero screen. For now it holds a title and the way back to the start screen.
void BuildHeroScreen(Scene& scene);
