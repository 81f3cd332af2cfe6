#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ref.h"

// Every screen object, widget and game object is a Node. A node is "live" once it hangs in
// a scene; only live, active nodes get their lifecycle calls.
class Node {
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

    // Lifecycle, in the order the engine calls them.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFixedTick() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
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
    void PropagateEnabled(bool enabled);
    void TearDown();
    std::unique_ptr<Node> DetachChild(Node* child);

    std::shared_ptr<NodeCell> cell_ = std::make_shared<NodeCell>(NodeCell{this});
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    bool active_ = true;
    bool live_ = false;
    bool created_ = false;
    bool enabled_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool destroyRequested_ = false;
};

// Put in the body of every concrete node class so copies keep their class.
#define ASHEN_NODE(Class, kind)                        \
public:                                                \
    std::unique_ptr<Node> CloneSelf() const override { \
        return std::make_unique<Class>(*this);         \
    }                                                  \
    const char* KindName() const override {            \
        return kind;                                   \
    }

template <class T>
Ref<T>::Ref(T* node) : RefBase(node ? node->Cell() : nullptr) {}

// Copies a node and its subtree into `parent` (the active scene's root when null). Handles
// inside the copy that pointed into the template now point into the copy. The copy then
// runs its creation step.
Node& InstantiateNode(const Node& original, Node* parent = nullptr);
template <class T>
T& Instantiate(const T& original, Node* parent = nullptr) {
    return static_cast<T&>(InstantiateNode(original, parent));
}

// Destruction takes effect at the end of the frame; destroying twice is harmless.
void Destroy(Node* node);
inline void Destroy(const RefBase& ref) {
    Destroy(ref.GetNode());
}
