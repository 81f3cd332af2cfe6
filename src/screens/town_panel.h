#pragma once

class Hero;
class Node;
class Scene;

// The panel "Town": the tabs "TownTabs/TraderTab", "WorkbenchTab", "ServicesTab" over the
// trader "Town/Trader", the workbench "Town/Workbench" and the services "Town/Services".
Node& AddTownPanel(Scene& scene, Hero& hero);
