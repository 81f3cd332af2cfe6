#pragma once

class Button;
class Node;

// The button "TapToAct" under parent: its label "Label" says whether "Tap to act" is on
// (in both languages when none is chosen yet), and a press turns it over.
Button& AddTapToActSwitch(Node& parent, bool bothLanguages);
