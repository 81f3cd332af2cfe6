#pragma once

#include <functional>
#include <string>

#include "engine/node.h"

// The root of one screen. Top-level objects of the screen are its children, so node paths
// start with the scene's name: "MainScene/Journal/Explore".
class Scene : public Node {
    ASHEN_NODE(Scene, "scene")
public:
    using Node::Node;
};

using SceneBuilder = std::function<void(Scene&)>;

// The active scene's node tagged `tag`, or null.
Node* FindWithTag(std::string_view tag);
template <class T>
T* FindWithTag(std::string_view tag) {
    return dynamic_cast<T*>(FindWithTag(tag));
}
