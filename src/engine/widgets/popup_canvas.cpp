/*
 * Searches the shown part of a node tree for popups and their close buttons. Both searches share
 * VisitShown, which skips a hidden or dying node together with its whole subtree.
 */
#include "engine/widgets/popup_canvas.h"

#include <algorithm>

#include "engine/widgets/button.h"

namespace {

// Depth-first over the live, active nodes below `root`, until `visit` answers true.
template <class Visit>
bool VisitShown(const Node& root, const Visit& visit) {
    for (const auto& child : root.Children()) {
        if (child->IsDestroyRequested() || !child->ActiveSelf()) continue;
        if (visit(*child) || VisitShown(*child, visit)) return true;
    }
    return false;
}

}  // namespace

std::vector<PopupCanvas*> ShownPopups(const Node& root) {
    std::vector<PopupCanvas*> shown;
    // VisitShown tests only descendants, so the root needs its own check.
    if (!root.ActiveSelf()) return shown;
    VisitShown(root, [&](Node& node) {
        if (auto* popup = dynamic_cast<PopupCanvas*>(&node)) shown.push_back(popup);
        return false;
    });
    // Stable, so popups with equal sortingOrder keep their tree order.
    std::stable_sort(shown.begin(), shown.end(), [](const PopupCanvas* a, const PopupCanvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return shown;
}

Button* CloseButton(const PopupCanvas& popup) {
    Button* close = nullptr;
    VisitShown(popup, [&](Node& node) {
        // A "Close" node that is not a Button leaves null, and the search goes on.
        if (node.name == "Close") close = dynamic_cast<Button*>(&node);
        return close != nullptr;
    });
    return close;
}
