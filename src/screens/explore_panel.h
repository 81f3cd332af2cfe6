#pragma once

class EventJournal;

// The journal's exploration panel "Explore": the exploration bar "ExploreSlider", held until
// it fills for one turn, and the button "RadioButton" that shows or hides the radio.
void AddExplorePanel(EventJournal& journal);
