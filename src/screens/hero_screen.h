#pragma once

class Scene;

// The new-hero screen "HeroScene": the name, a portrait, a profession, and the button that
// confirms the hero and opens the main screen.
void BuildHeroScreen(Scene& scene);
