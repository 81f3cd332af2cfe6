#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/node.h"

// An event that game code raises and other code subscribes to. A handler tied to a node is
// dropped once that node is destroyed, so a screen's objects never hear an event after their
// screen is gone. Handlers run in the order they subscribed.
class Signal {
public:
    // `owner` may be null: the handler then stays for the whole run.
    void Subscribe(const Node* owner, std::function<void()> handler);
    // Handlers subscribed while raising wait for the next raise.
    void Raise();
    void Clear() { handlers_.clear(); }
    // The handlers whose owner still lives.
    size_t HandlerCount() const;

private:
    struct Handler {
        std::weak_ptr<NodeCell> owner;
        bool hasOwner;
        std::function<void()> run;
        bool Gone() const;
    };
    std::vector<Handler> handlers_;
};
