#pragma once

class Scene;
class Skills;

// The main screen's skills "Skills": the unspent points "Skills/Points/Value" and, in the grid
// "Skills/List", each skill's name ("StrengthName" ..) beside its row ("Strength" ..) of the
// value label "Text" and the plus button "Plus".
Skills& AddSkillsPanel(Scene& scene);
