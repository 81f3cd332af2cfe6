#pragma once

class Node;
class Scene;

// The hero's panel "HeroPanel": the status "HeroPanel/Status" (HeroMainInfo) above the
// character sheet "HeroPanel/Sheet" (AboutMe), and the "Tap to act" switch
// "HeroPanel/TapToAct".
Node& AddStatusPanel(Scene& scene);
