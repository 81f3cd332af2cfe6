#pragma once

#include <string>
#include <string_view>

#include "engine/node.h"
#include "engine/scene.h"

namespace headless {

// Node paths as the protocol writes them: names joined by "/", from the scene's name down.
// Siblings may share a name (every copy of a popup template does); the second and later of
// them are told apart as "Name[2]", "Name[3]", … in tree order.
std::string AddressOf(const Node& node);
// The address of `child` given its parent's, for walks that go down the tree.
std::string AddressBelow(const std::string& parentAddress, const Node& child);

// The live node at `address` in `scene`, or null.
Node* Resolve(const Scene& scene, std::string_view address);

}  // namespace headless
