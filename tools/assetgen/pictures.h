#pragma once

#include <string>

#include "content/asset_catalogue.h"

// Every picture in one look: flat shapes with a dark outline on a dark tile; an item in its
// quality's colour, its shape from its kind and a variant picked by its name.
namespace assetgen {

std::string DrawPicture(const content::NeededAsset& asset);

}  // namespace assetgen
