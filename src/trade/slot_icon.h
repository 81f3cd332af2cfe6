#pragma once

#include "engine/assets/assets.h"

class Image;
class Node;
class ItemMain;

// A trade slot's icon: the item's picture tinted by its quality ("common" or empty, "rare",
// "legend", "myth"; any other quality keeps the tint as it was), or uiMask tinted common.
void ShowSlotIcon(Image& img, const ItemMain* item, const Picture& uiMask);

// The image of a slot's first child, or of that child's first child: the slot's icon.
Image* FirstImageOfFirstChild(const Node& slot);
