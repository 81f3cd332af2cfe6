#pragma once

#include "engine/node.h"
#include "engine/widgets/image.h"

// Scrolls a background picture endlessly, behind everything else.
class Scroll : public Node {
    ASHEN_NODE(Scroll, "scroll")
public:
    enum class ProjectMode { moveX = 0, moveY = 1 };

    ProjectMode projectMode = ProjectMode::moveX;
    Ref<ScrollingBackground> firstBG;
    float firstBGSpeed = 0.01f;  // texture widths per second

    Scroll() : Node("Scroll") {}
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    // Leaves the shared picture as it was found.
    void OnDisable() override;

private:
    float savedFirstX = 0;
    float savedFirstY = 0;
};
