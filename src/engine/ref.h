#pragma once

#include <memory>
#include <type_traits>

class Node;

// The one place a node's identity lives. Every handle shares it; destruction clears it,
// so a handle to a destroyed node reads empty instead of dangling.
struct NodeCell {
    Node* node = nullptr;
};

// Untyped part of a handle, so a copy of a node tree can re-point the handles it copied.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(std::shared_ptr<NodeCell> cell) : cell_(std::move(cell)) {}
    RefBase(const RefBase& other);
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(const RefBase& other) = default;
    RefBase& operator=(RefBase&& other) noexcept = default;
    ~RefBase();

    // Read on every tick by every holder: kept inline.
    Node* GetNode() const { return cell_ ? cell_->node : nullptr; }
    const std::shared_ptr<NodeCell>& Cell() const { return cell_; }
    void Rebind(std::shared_ptr<NodeCell> cell) { cell_ = std::move(cell); }

private:
    std::shared_ptr<NodeCell> cell_;
};

// A non-owning handle to a node of type T. Reads empty once the node is destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* node);
    Ref(T& node) : Ref(&node) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(other) {}

    T* get() const { return static_cast<T*>(GetNode()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return GetNode() != nullptr; }
    bool operator==(std::nullptr_t) const { return GetNode() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return GetNode() == other.GetNode();
    }
    bool operator==(const T* node) const { return get() == node; }
};
