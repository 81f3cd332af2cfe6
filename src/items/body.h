#pragma once

#include "items/armour.h"

// Worn body armour.
class Body : public Armour<Body> {
    ASHEN_NODE(Body, "body")
};
