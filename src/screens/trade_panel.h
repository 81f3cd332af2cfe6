#pragma once

class Hero;
class Node;
class Scene;
class Trader;

// The trader's panel "Trader" under parent: the two purses, the ten offers "Offers/Offer0" ..
// and the mirrored inventory cells "Mine/Sell0" .., the night cover "Closed" over them, and
// the trade popup template of the popup service. The trader restocks at every in-game hour.
Trader& AddTraderPanel(Node& parent, Scene& scene, Hero& hero);
