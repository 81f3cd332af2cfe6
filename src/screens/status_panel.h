#pragma once

class Node;
class Scene;

// The hero's panel "HeroPanel": the status "HeroPanel/Status" (HeroMainInfo) above the
// character sheet "HeroPanel/Sheet" (AboutMe).
Node& AddStatusPanel(Scene& scene);
