#pragma once

class Scene;
class Hero;
class Map;

// The main screen's map "Map": a copy of every location of the content pinned on the board
// "Map/Board" as "Location0" .., each with its name, faction and radiation icons, an
// information button and a travel bar; the current place's line and the zoom. Wires the
// hero record to it and, where the record has no current location yet, the one it numbers.
Map& AddMapPanel(Scene& scene, Hero& hero);
