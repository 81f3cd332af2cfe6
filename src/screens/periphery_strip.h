#pragma once

class Periphery;
class Scene;

// The strip "Periphery" along the top of the main screen: "Strip/Clock", the sound switch
// "Strip/SoundOff" and "Strip/SoundOn", and the rating prompt "RatePanel" (a popup, hidden
// until due) with its stars "Stars/Star1" .. "Star5", "Send" and "Close".
Periphery& AddPeripheryStrip(Scene& scene);
