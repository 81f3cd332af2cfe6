/*
 * Keeps the node tree and drives each node's creation, enabling, disabling and teardown as it
 * joins, moves within or leaves a live scene. AddChild makes a subtree live when the parent
 * already is, and PropagateEnabled then carries visibility down through it. InstantiateNode copies
 * a tree while CloneContext::active is set, so that every RefBase constructed by copy or move
 * meanwhile registers itself and can be pointed at the new nodes afterwards. Handles reach a node
 * through its shared cell, which is emptied when the node is torn down or destroyed. Hooks may
 * change the tree while it is being walked, so flags are set before hooks run.
 */
#include "engine/node.h"

#include <algorithm>
#include <cassert>

#include "engine/clone_context.h"
#include "engine/engine.h"
#include "engine/shown_changes.h"

CloneContext* CloneContext::active = nullptr;

// Blanks the entry instead of erasing it, and Remap skips blanks. The search runs from the back
// because a short-lived handle was registered recently.
void CloneContext::Forget(RefBase* handle) {
    auto it = std::find(handles.rbegin(), handles.rend(), handle);
    if (it != handles.rend()) *it = nullptr;
}

void CloneContext::Remap() {
    for (RefBase* handle : handles) {
        if (!handle || !handle->Cell()) continue;
        auto found = copies.find(handle->Cell().get());
        // A handle to a node outside the copied tree has no entry here and keeps its target.
        if (found != copies.end()) handle->Rebind(found->second);
    }
}

RefBase::RefBase(const RefBase& other) : cell_(other.cell_) {
    if (CloneContext::active) CloneContext::active->handles.push_back(this);
}

// A move registers too: the handle now lives at a new address, and the old one is forgotten when
// it is destroyed.
RefBase::RefBase(RefBase&& other) noexcept : cell_(std::move(other.cell_)) {
    if (CloneContext::active) CloneContext::active->handles.push_back(this);
}

RefBase::~RefBase() {
    if (CloneContext::active) CloneContext::active->Forget(this);
}

// The flags not listed start at their defaults, so a copy of a live, created node is neither and
// goes through its own creation.
Node::Node(const Node& other)
    : active_(other.active_),
      name(other.name),
      tag(other.tag),
      scaleX(other.scaleX),
      scaleY(other.scaleY) {}

Node::~Node() {
    assert(!stepping_ && startQueue_ == StartQueue::None && "a node goes only once disabled");
    cell_->node = nullptr;
    for (auto& child : children_)
        child->parent_ = nullptr;
}

std::unique_ptr<Node> Node::CloneSelf() const {
    return std::make_unique<Node>(*this);
}

unsigned Node::OverriddenSteps() const {
    return typeid(*this) == typeid(Node) ? 0u : kEveryStep;
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    Node& added = *child;
    added.parent_ = this;
    children_.push_back(std::move(child));
    // The parent link must be set by now, since BecomeLive walks up it to learn whether the node
    // is shown.
    if (live_) added.BecomeLive();
    return added;
}

void Node::Adopt(Node& child) {
    if (child.parent_ == this) return;
    bool wasActive = child.ActiveInHierarchy();
    std::unique_ptr<Node> owned =
        child.parent_ ? child.parent_->DetachChild(&child) : std::unique_ptr<Node>();
    if (!owned) return;  // a root is no one's to move
    AddChild(std::move(owned));
    // AddChild does nothing more for a child that was already live, so a change in visibility
    // caused by the new parent is passed on here.
    if (child.live_ && wasActive != child.ActiveInHierarchy()) child.PropagateEnabled(!wasActive);
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& owned) { return owned.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> detached = std::move(*it);
    children_.erase(it);
    detached->parent_ = nullptr;
    return detached;
}

// An empty path gives this node. Each step takes the first child of that name and never backs up:
// with two children "A", "A/B" looks for B in the first only.
Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name == part && !child->destroyRequested_) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

Node* Node::FindTagged(std::string_view wantedTag) {
    if (tag == wantedTag && !destroyRequested_) return this;
    for (auto& child : children_) {
        if (Node* found = child->FindTagged(wantedTag)) return found;
    }
    return nullptr;
}

std::string Node::Path() const {
    if (!parent_) return name;
    return parent_->Path() + "/" + name;
}

void Node::ForEach(const std::function<void(Node&)>& visit) {
    visit(*this);
    // Indexed, with the size read each time, because visit may append children; those are visited
    // too.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->ForEach(visit);
}

bool TreeOrderBefore(const Node* a, const Node* b) {
    auto depth = [](const Node* node) {
        int levels = 0;
        for (; node->Parent(); node = node->Parent())
            ++levels;
        return levels;
    };
    int depthA = depth(a);
    int depthB = depth(b);
    const Node* x = a;
    const Node* y = b;
    for (; depthA > depthB; --depthA)
        x = x->Parent();
    for (; depthB > depthA; --depthB)
        y = y->Parent();
    if (x == y) return x == a && a != b;  // the one that holds the other comes first
    // Both are at equal depth now and climb together until they are siblings. Nodes in separate
    // trees end at two roots with null parents, and neither comes before the other.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    if (!x->Parent()) return false;
    for (const auto& child : x->Parent()->Children()) {
        if (child.get() == x) return true;
        if (child.get() == y) return false;
    }
    return false;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* at = this; at; at = at->parent_) {
        if (!at->active_) return false;
    }
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    active_ = active;
    if (!live_) return;
    ShownChanges::Note();
    if (parentActive) PropagateEnabled(active);
}

void Node::Create() {
    if (created_) return;
    // Set before the hook, so a hook that leads back here does not run creation twice.
    created_ = true;
    OnCreate();
}

// Creation runs on first activation, then enable; children follow their parent.
void Node::PropagateEnabled(bool enabled) {
    if (enabled) {
        if (!active_) return;
        Create();
        // OnCreate may have hidden the node or asked for its destruction.
        if (!active_ || destroyRequested_) return;
        if (!enabled_) {
            enabled_ = true;
            // Before OnEnable, which may hide the node again.
            Engine::Get().NodeEnabled(*this);
            OnEnable();
        }
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->PropagateEnabled(true);
    } else {
        // Children are disabled before their parent, the reverse of enabling.
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->PropagateEnabled(false);
        if (enabled_) {
            enabled_ = false;
            Engine::Get().NodeGone(*this);
            OnDisable();
        }
    }
}

void Node::BecomeLive() {
    if (live_) return;
    ShownChanges::Note();
    // The whole subtree is marked before any hook runs, so a hook that calls SetActive or AddChild
    // on a node further down takes effect at once.
    ForEach([](Node& node) { node.live_ = true; });
    if (ActiveInHierarchy()) PropagateEnabled(true);
    // Then, in tree order, what others read before it is shown, under hidden parents too.
    ForEach([](Node& node) {
        if (node.active_ && !node.destroyRequested_ && node.CreatesWhenLive()) node.Create();
    });
}

void Node::TearDown() {
    ForEach([](Node& node) { node.destroyRequested_ = true; });
    PropagateEnabled(false);
    ForEach([](Node& node) {
        if (node.created_) node.OnDestroy();
    });
    // Cells are emptied only after every OnDestroy, so those hooks can still reach one another's
    // nodes through handles.
    ForEach([](Node& node) {
        node.cell_->node = nullptr;
        node.live_ = false;
    });
}

Node& InstantiateNode(const Node& original, Node* parent) {
    CloneContext context;
    // Kept so that a copy started while another is under way gives the outer one its context back.
    CloneContext* outer = CloneContext::active;
    CloneContext::active = &context;
    std::function<std::unique_ptr<Node>(const Node&)> copyTree = [&](const Node& from) {
        std::unique_ptr<Node> copy = from.CloneSelf();
        context.copies[from.Cell().get()] = copy->Cell();
        for (const auto& child : from.Children()) {
            std::unique_ptr<Node> childCopy = copyTree(*child);
            childCopy->parent_ = copy.get();
            copy->children_.push_back(std::move(childCopy));
        }
        return copy;
    };
    std::unique_ptr<Node> copy = copyTree(original);
    CloneContext::active = outer;
    // Runs before AddChild, whose hooks may follow the handles and must find the copy's own nodes,
    // not the template's.
    context.Remap();
    if (!parent) parent = Engine::Get().ActiveScene();
    return parent->AddChild(std::move(copy));
}

void Destroy(Node* node) {
    if (!node || node->IsDestroyRequested()) return;
    Engine::Get().RequestDestroy(node);
}
