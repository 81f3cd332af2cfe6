#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/ref.h"

// The per-tick and per-frame lifecycle steps. The engine calls a node only for the steps its
// class overrides, so a node that overrides none costs nothing per tick.
enum NodeStep : unsigned {
    kFixedTickStep = 1,
    kFrameStep = 2,
    kLateFrameStep = 4,
    kStoreStep = 8,  // Engine::StoreNow
    kEveryStep = kFixedTickStep | kFrameStep | kLateFrameStep | kStoreStep,
};

// Every screen object, widget and game object is a Node. A node is "live" once it hangs in
// a scene; only live, active nodes get their lifecycle calls. A node is created when it is
// first active in the hierarchy, unless its class asks to be created as soon as it is live.
class Node {
    // The state the engine reads before every call, first, so that it shares a cache line
    // with the vtable pointer: an idle tick is mostly such reads.
    bool active_ = true;
    bool live_ = false;
    bool created_ = false;
    bool enabled_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool destroyRequested_ = false;
    // The engine's bookkeeping: the steps it calls this node for, whether the node is in its
    // list of stepping nodes, and where it stands in the queue of nodes to start.
    enum class StartQueue : unsigned char { None, Waiting, Starting };
    bool stepping_ = false;
    StartQueue startQueue_ = StartQueue::None;
    unsigned steps_ = 0;

public:
    std::string name;
    std::string tag;
    float scaleX = 1;
    float scaleY = 1;

    Node() = default;
    explicit Node(std::string nodeName) : name(std::move(nodeName)) {}
    // A copy takes the fields, not the identity: no parent, no children, a fresh handle cell.
    Node(const Node& other);
    Node& operator=(const Node&) = delete;
    virtual ~Node();

    // A new object of the same concrete class with every field copied (see ASHEN_NODE).
    virtual std::unique_ptr<Node> CloneSelf() const;
    virtual const char* KindName() const { return "node"; }
    // Which NodeStep bits this node's class overrides (see ASHEN_NODE); every step for a
    // class that does not say.
    virtual unsigned OverriddenSteps() const;

    // True for a class whose objects others read before they are shown (an item in a cell of
    // a hidden panel): such a node, itself active, is created as soon as it is live, even
    // under a hidden parent. It is still enabled and started only once shown.
    virtual bool CreatesWhenLive() const { return false; }

    // Lifecycle, in the order the engine calls them.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFixedTick() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    // Stores now what the node stores on its fixed tick: the quit's (or a hidden page's)
    // end of the tick, so what is stored is the state of that moment, whole.
    virtual void OnStore() {}
    virtual void OnDestroy() {}

    // Tree.
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    Node& AddChild(std::unique_ptr<Node> child);
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto node = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *node;
        AddChild(std::move(node));
        return ref;
    }
    // Moves `child` and its subtree here from wherever it hangs, keeping the object, its
    // state and every handle to it.
    void Adopt(Node& child);
    // Path of child names below this node, "A/B/C".
    Node* Find(std::string_view path) const;
    template <class T>
    T* Find(std::string_view path) const {
        return dynamic_cast<T*>(Find(path));
    }
    Node* FindTagged(std::string_view wantedTag);
    std::string Path() const;
    void ForEach(const std::function<void(Node&)>& visit);

    // Activity.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // State the engine keeps.
    bool IsLive() const { return live_; }
    bool IsStarted() const { return started_; }
    bool IsDestroyRequested() const { return destroyRequested_; }
    const std::shared_ptr<NodeCell>& Cell() const { return cell_; }

private:
    friend class Engine;
    friend class Scene;
    friend Node& InstantiateNode(const Node& original, Node* parent);
    void BecomeLive();
    void Create();
    void PropagateEnabled(bool enabled);
    void TearDown();
    std::unique_ptr<Node> DetachChild(Node* child);

    std::shared_ptr<NodeCell> cell_ = std::make_shared<NodeCell>(NodeCell{this});
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
};

// The NodeStep bits of the lifecycle steps that T or a class between it and Node overrides.
template <class T>
constexpr unsigned StepsOverriddenBy() {
    using Inherited = void (Node::*)();
    return (std::is_same_v<decltype(&T::OnFixedTick), Inherited> ? 0u : kFixedTickStep) |
           (std::is_same_v<decltype(&T::OnFrame), Inherited> ? 0u : kFrameStep) |
           (std::is_same_v<decltype(&T::OnLateFrame), Inherited> ? 0u : kLateFrameStep) |
           (std::is_same_v<decltype(&T::OnStore), Inherited> ? 0u : kStoreStep);
}

// Put in the body of every concrete node class so copies keep their class and the engine
// knows which steps to call. A subclass that leaves it out is called for every step.
#define ASHEN_NODE(Class, kind)                                                          \
public:                                                                                  \
    std::unique_ptr<Node> CloneSelf() const override {                                   \
        return std::make_unique<Class>(*this);                                           \
    }                                                                                    \
    const char* KindName() const override {                                              \
        return kind;                                                                     \
    }                                                                                    \
    unsigned OverriddenSteps() const override {                                          \
        return typeid(*this) == typeid(Class) ? StepsOverriddenBy<Class>() : kEveryStep; \
    }

template <class T>
Ref<T>::Ref(T* node) : RefBase(node ? node->Cell() : nullptr) {}

// Copies a node and its subtree into `parent` (the active scene's root when null). Handles
// inside the copy that pointed into the template now point into the copy. The copy then
// runs its creation step: at once if it is shown or creates when live, else when first
// shown.
Node& InstantiateNode(const Node& original, Node* parent = nullptr);
template <class T>
T& Instantiate(const T& original, Node* parent = nullptr) {
    return static_cast<T&>(InstantiateNode(original, parent));
}

// Whether a comes before b in tree order: a node before its children, siblings in order.
bool TreeOrderBefore(const Node* a, const Node* b);

// Destruction takes effect at the end of the frame; destroying twice is harmless.
void Destroy(Node* node);
inline void Destroy(const RefBase& ref) {
    Destroy(ref.GetNode());
}
