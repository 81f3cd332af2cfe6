/*
 * Keeps one list of every PopupCanvas in being and answers from it which popups are shown under a
 * node. Each constructor adds its canvas and the destructor takes it out, so ShownPopups climbs
 * from each listed canvas towards the root. CloseButton goes the other way, searching down through
 * the popup's active nodes.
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

// Never destroyed: a canvas may outlive the statics, until the very end.
std::vector<PopupCanvas*>& Canvases() {
    static auto* canvases = new std::vector<PopupCanvas*>;
    return *canvases;
}

// Below root, and it and every node up to root active and not going.
bool ShownBelow(const Node& node, const Node& root) {
    const Node* at = &node;
    // Running out of parents leaves at null, so a canvas in another tree fails the test below. The
    // flags of root itself are not read here; ShownPopups checks that it is active first.
    for (; at && at != &root; at = at->Parent()) {
        if (at->IsDestroyRequested() || !at->ActiveSelf()) return false;
    }
    return at == &root && &node != &root;
}

}  // namespace

PopupCanvas::PopupCanvas() {
    Canvases().push_back(this);
}

PopupCanvas::PopupCanvas(std::string nodeName) : Node(std::move(nodeName)) {
    Canvases().push_back(this);
}

PopupCanvas::PopupCanvas(const PopupCanvas& other)
    : Node(other), sortingOrder(other.sortingOrder), camera(other.camera) {
    // A copy has to be listed too, since the destructor erases what it finds without testing for
    // the end.
    Canvases().push_back(this);
}

PopupCanvas::~PopupCanvas() {
    std::vector<PopupCanvas*>& canvases = Canvases();
    canvases.erase(std::find(canvases.begin(), canvases.end(), this));
}

std::vector<PopupCanvas*> ShownPopups(const Node& root) {
    std::vector<PopupCanvas*> shown;
    if (!root.ActiveSelf()) return shown;
    for (PopupCanvas* canvas : Canvases()) {
        if (ShownBelow(*canvas, root)) shown.push_back(canvas);
    }
    // The list stands in order of construction, which says nothing about drawing.
    std::sort(shown.begin(), shown.end(), [](const PopupCanvas* a, const PopupCanvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return TreeOrderBefore(a, b);
    });
    return shown;
}

Button* CloseButton(const PopupCanvas& popup) {
    Button* close = nullptr;
    VisitShown(popup, [&](Node& node) {
        // A node of this name that is no Button leaves close null, and the search goes on, below
        // that node as well.
        if (node.name == "Close") close = dynamic_cast<Button*>(&node);
        return close != nullptr;
    });
    return close;
}
