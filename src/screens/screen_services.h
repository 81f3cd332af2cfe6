#pragma once

class Scene;
class Messager;

// What every screen holds: the sound manager, the camera tagged "MainCamera" and the popup
// service tagged "Messager" with its plain-message template.
Messager& AddScreenServices(Scene& scene);
