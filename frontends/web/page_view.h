#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/node.h"
#include "engine/scene.h"

// Mirrors the scene's node tree as the page's elements, one element per node, and tells the
// page only what changed since it last looked: the page's drawing work follows the game's
// changes, not the frame rate. Hidden subtrees are not looked into until they show.
//
// Update answers a JSON array of operations, or "" when nothing changed:
//   ["reset", id]                         a new scene; id is its root
//   ["make", id, parent, kind, name, tag] a new element (placed by the next "order")
//   ["order", parent, [id, …]]            the parent's children, in tree order
//   ["drop", id]                          the element and everything in it are gone
//   ["set", id, {…}]                      the element's state: "on" (shown), "scale" (a
//                                         board's is its zoom), and per kind the text,
//                                         colours, value, picture, keys, position …;
//                                         a label's "description" is what its colours
//                                         show, in words
//   ["popups", [id, …]]                   the shown popups in drawing order, topmost last
class PageView {
public:
    const std::string& Update(const Scene& scene);
    // The node an element stands for; null once it is gone.
    Node* NodeOf(int id) const;

    enum class Kind {
        Node,
        Label,
        Button,
        Slider,
        Input,
        Image,
        Background,
        Swing,
        Column,
        Row,
        Grid,
        Overlay,
        Board,
        Pin,
        Popup
    };

private:
    struct Entry {
        int id = 0;
        Ref<Node> node;
        Kind kind = Kind::Node;
        std::string state;  // the last "set" sent
        std::vector<const Node*> children;
    };

    Entry& Make(const Node& node);
    void Visit(const Node& node, Entry& entry);
    void SyncChildren(const Node& node, Entry& entry);
    void Drop(const Node* node);
    void WriteState(const Node& node, Kind kind);
    void WriteDerived(const Node& node, Kind kind);
    void CollectPopup(const Node& node, const Entry& entry);
    void Begin();

    Ref<Node> scene_;
    int nextId_ = 1;
    std::unordered_map<const Node*, Entry> entries_;
    std::unordered_map<int, Ref<Node>> byId_;
    std::vector<std::pair<int, int>> popups_;  // (sorting order, id) as met in tree order
    std::vector<int> shownPopups_;
    std::vector<int> lastPopups_;
    std::string out_;
    std::string state_;
};
