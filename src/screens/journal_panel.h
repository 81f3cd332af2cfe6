#pragma once

class EventJournal;
class Scene;
class Hero;

// The main screen's journal "Journal": its two entries, the exploration panel "Explore",
// the battle panel "Battle" with the enemy's bar and the four actions, the lock-breaking
// panel "Lockbreak", the special events under "SpecialEvents", the radio "Radio" and the
// event texts. It is built before the inventory exists.
EventJournal& AddJournalPanel(Scene& scene, Hero& hero);
// Gives the journal the inventory and the catalogue, once the screen has them.
void ConnectJournal(EventJournal& journal, Scene& scene, Hero& hero);
