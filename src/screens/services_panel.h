#pragma once

class Node;
class MyLocation;

// The services panel "Services" under parent: the place's name and the four hold-to-act
// services "List/Motel/Slider", "List/Drink/Slider", "List/Health/Slider", "List/Cards/Slider",
// under the cover "Closed" outside inhabited places.
MyLocation& AddServicesPanel(Node& parent);
