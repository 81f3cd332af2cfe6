#pragma once

class Engine;

// Registers "StartScene", "HeroScene" and "MainScene" and the "hero" inspection report.
void RegisterScreens(Engine& engine);

inline constexpr const char* kFirstScene = "StartScene";
