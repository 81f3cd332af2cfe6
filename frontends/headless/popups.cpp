/*
 * Finds the open popups, the nodes they block and their visible labels and buttons. The order from
 * OpenPopups matters to the rest: CoveringPopup takes the front one as the topmost and lets Blocks
 * decide.
 */
#include "frontends/headless/popups.h"

#include <algorithm>
#include <functional>

namespace headless {

namespace {

// Depth-first over live, visible nodes below `root`.
void VisitVisible(const Node& root, const std::function<void(Node&)>& visit) {
    for (const auto& child : root.Children()) {
        // Skips the whole subtree, so a visible child of a hidden node is not visited either.
        if (child->IsDestroyRequested() || !child->ActiveSelf()) continue;
        visit(*child);
        VisitVisible(*child, visit);
    }
}

}  // namespace

std::vector<PopupCanvas*> OpenPopups(Scene& scene) {
    std::vector<PopupCanvas*> open = ShownPopups(scene);
    std::reverse(open.begin(), open.end());
    return open;
}

bool Blocks(const PopupCanvas* top, const Node& node) {
    if (!top) return false;
    // Starts at the node itself, so a popup blocks neither itself nor what is inside it.
    for (const Node* at = &node; at; at = at->Parent()) {
        if (at == top) return false;
    }
    return true;
}

PopupCanvas* CoveringPopup(Scene& scene, const Node& node) {
    std::vector<PopupCanvas*> open = OpenPopups(scene);
    PopupCanvas* top = open.empty() ? nullptr : open.front();
    return Blocks(top, node) ? top : nullptr;
}

Label* PopupLabel(const PopupCanvas& popup, const char* name) {
    Label* found = nullptr;
    VisitVisible(popup, [&](Node& node) {
        // A node of this name that is not a Label leaves `found` null, and the search goes on.
        if (!found && node.name == name) found = dynamic_cast<Label*>(&node);
    });
    return found;
}

std::vector<Button*> PopupButtons(const PopupCanvas& popup) {
    std::vector<Button*> buttons;
    VisitVisible(popup, [&](Node& node) {
        if (auto* button = dynamic_cast<Button*>(&node)) buttons.push_back(button);
    });
    return buttons;
}

}  // namespace headless
