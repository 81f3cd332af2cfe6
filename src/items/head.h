/*
 * Builds the helmet on Armour, which brings its protection and durability fields.
 */
#pragma once

#include "items/armour.h"

// Worn helmet.
class Head : public Armour<Head> {
    ASHEN_NODE(Head, "head")
};
